// The one way a record (a JSON reply, a stored record, a touch record) declares its fields: once, in order.
#pragma once

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// The containers a record's fields may use, recognised alike by every codec.
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T> struct IsStringMap<std::map<std::string, T>> : std::true_type {};

template <class Owner, class T> struct Field {
    std::string_view name;
    T Owner::*member;
    // Enumerations are written and read by value name instead of number (the game's string-enum converter).
    bool enumByName = false;
};

template <class Owner, class T> constexpr Field<Owner, T> MakeField(std::string_view name, T Owner::*member) {
    return {name, member, false};
}

template <class Owner, class T>
constexpr Field<Owner, T> MakeEnumByNameField(std::string_view name, T Owner::*member) {
    return {name, member, true};
}

// A record type has `static constexpr auto Fields()` returning a std::tuple of fields in declaration order
// (binary object files keep that order). Records stored or sent by their type name also declare
// `static constexpr std::string_view FullName = "Namespace.Type";`.
template <class T>
concept Record = requires {
    T::Fields();
};

template <class T>
concept HasFullName = requires {
    T::FullName;
};

template <Record T, class Visitor> void ForEachField(T& record, Visitor&& visit) {
    std::apply([&](const auto&... field) { (visit(field, record.*(field.member)), ...); }, T::Fields());
}

template <Record T, class Visitor> void ForEachField(const T& record, Visitor&& visit) {
    std::apply([&](const auto&... field) { (visit(field, record.*(field.member)), ...); }, T::Fields());
}

// Value names of an enumeration: specialise with
//   template <> struct EnumNames<GameState> { static constexpr std::array values{std::pair{GameState::Map,
//   "Map"}, ...}; };
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <NamedEnum E> std::optional<std::string_view> EnumToName(E value) {
    for (const auto& [candidate, name] : EnumNames<E>::values)
        if (candidate == value)
            return std::string_view(name);
    return std::nullopt;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = true) {
    for (const auto& [candidate, candidateName] : EnumNames<E>::values)
        if (ignoreCase ? EqualsIgnoreCase(candidateName, name) : std::string_view(candidateName) == name)
            return candidate;
    return std::nullopt;
}

} // namespace Engine
