// How C++ types appear in the .NET binary object format: value-type and date traits, the primitive code of
// each arithmetic type, and the .NET names of records, enumerations and lists.
#pragma once

#include "engine/record/NrbfFormat.h"
#include "engine/record/Record.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

// A record that .NET declares as a struct (written inline, never referenced) says so with
// `static constexpr bool IsValueType = true;` or by specialising this trait.
template <class T> struct NrbfValueType : std::bool_constant < requires { requires T::IsValueType; } > {};

// The .NET type name of an enumeration: specialise with `static constexpr std::string_view value = "Name";`.
template <class E> struct EnumFullName;

// Date-time types: specialise with `static std::int64_t ToData(const T&)` (ticks with the kind in the two top
// bits, as .NET stores a DateTime) and `static T FromData(std::int64_t)`.
template <class T> struct NrbfDate;

template <class T>
concept NrbfDateLike = requires(const T& t, std::int64_t d) {
    { NrbfDate<T>::ToData(t) } -> std::convertible_to<std::int64_t>;
    { NrbfDate<T>::FromData(d) } -> std::convertible_to<T>;
};

namespace NrbfDetail {

template <class T> constexpr Nrbf::PrimitiveType PrimitiveOf() {
    using P = Nrbf::PrimitiveType;
    if constexpr (std::is_same_v<T, bool>)
        return P::Boolean;
    else if constexpr (std::is_floating_point_v<T>)
        return sizeof(T) == 4 ? P::Single : P::Double;
    else if constexpr (NrbfDateLike<T>)
        return P::DateTime;
    else if constexpr (std::is_signed_v<T>)
        return sizeof(T) == 1 ? P::SByte : sizeof(T) == 2 ? P::Int16 : sizeof(T) == 4 ? P::Int32 : P::Int64;
    else
        return sizeof(T) == 1 ? P::Byte : sizeof(T) == 2 ? P::UInt16 : sizeof(T) == 4 ? P::UInt32 : P::UInt64;
}

template <class T> constexpr bool IsPrimitive = std::is_arithmetic_v<T> || NrbfDateLike<T>;

inline std::string PrimitiveName(Nrbf::PrimitiveType type) {
    using P = Nrbf::PrimitiveType;
    switch (type) {
    case P::Boolean:
        return "System.Boolean";
    case P::Byte:
        return "System.Byte";
    case P::SByte:
        return "System.SByte";
    case P::Int16:
        return "System.Int16";
    case P::UInt16:
        return "System.UInt16";
    case P::Int32:
        return "System.Int32";
    case P::UInt32:
        return "System.UInt32";
    case P::Int64:
        return "System.Int64";
    case P::UInt64:
        return "System.UInt64";
    case P::Single:
        return "System.Single";
    case P::Double:
        return "System.Double";
    case P::DateTime:
        return "System.DateTime";
    default:
        return "System.Object";
    }
}

template <class T> std::string TypeName();
template <class T> std::string TypeName(std::string_view library);

// The assembly-qualified name that generic arguments carry.
template <class T> std::string QualifiedName(std::string_view library) {
    using U = std::remove_cv_t<T>;
    if constexpr (IsOptional<U>::value)
        return QualifiedName<typename U::value_type>(library);
    else if constexpr (IsVector<U>::value)
        return TypeName<U>(library) + ", " + std::string(Nrbf::kSystemLibrary);
    else if constexpr (std::is_enum_v<U> || Record<U>)
        return TypeName<U>() + ", " + std::string(library);
    else
        return TypeName<U>() + ", " + std::string(Nrbf::kSystemLibrary);
}

// Without assembly; a list's name embeds its element's qualified name, which needs the library.
template <class T> std::string TypeName(std::string_view library) {
    using U = std::remove_cv_t<T>;
    if constexpr (IsVector<U>::value)
        return std::string(Nrbf::kListPrefix) + QualifiedName<typename U::value_type>(library) + "]]";
    else
        return TypeName<U>();
}

template <class T> std::string TypeName() {
    using U = std::remove_cv_t<T>;
    if constexpr (IsOptional<U>::value)
        return TypeName<typename U::value_type>();
    else if constexpr (std::is_same_v<U, std::string>)
        return "System.String";
    else if constexpr (IsPrimitive<U>)
        return PrimitiveName(PrimitiveOf<U>());
    else if constexpr (std::is_enum_v<U>)
        return std::string(EnumFullName<U>::value);
    else if constexpr (IsVector<U>::value)
        static_assert(!IsVector<U>::value, "list names need the library: use TypeName<T>(library)");
    else {
        static_assert(HasFullName<U>, "records in object files declare their FullName");
        return std::string(U::FullName);
    }
}

template <class T> struct Unwrap { using type = T; };
template <class T> struct Unwrap<std::optional<T>> { using type = T; };

} // namespace NrbfDetail

} // namespace Engine
