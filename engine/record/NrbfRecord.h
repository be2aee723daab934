// The binary object format [MS-NRBF] for declared records: the same field declaration that drives JSON
// writes and reads .NET-compatible object files. Lists are written as generic List`1 records, records that
// are .NET value types inline, other records by reference, enumerations by value.
#pragma once

#include "engine/core/Result.h"
#include "engine/record/NrbfFormat.h"
#include "engine/record/NrbfReader.h"
#include "engine/record/Record.h"

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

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

class NrbfEncoder {
public:
    explicit NrbfEncoder(std::string library) : library(std::move(library)) {}

    template <Record T> std::vector<std::uint8_t> Encode(const T& root) {
        out.Record(Nrbf::RecordType::SerializedStreamHeader);
        const std::int32_t rootId = nextId++;
        out.I32(rootId);
        out.I32(-1);
        out.I32(1);
        out.I32(0);
        libraryId = nextId++;
        out.Record(Nrbf::RecordType::BinaryLibrary);
        out.I32(libraryId);
        out.Text(library);
        WriteClass(rootId, root);
        while (!pending.empty()) {
            auto next = std::move(pending.front());
            pending.pop_front();
            next();
        }
        out.Record(Nrbf::RecordType::MessageEnd);
        return out.Take();
    }

private:
    template <class T> static Nrbf::BinaryType BinaryTypeOf() {
        using U = typename NrbfDetail::Unwrap<T>::type;
        using B = Nrbf::BinaryType;
        if constexpr (NrbfDetail::IsPrimitive<U>)
            return B::Primitive;
        else if constexpr (std::is_same_v<U, std::string>)
            return B::String;
        else if constexpr (IsVector<U>::value)
            return B::SystemClass;
        else
            return B::Class;
    }

    template <class T> void AdditionalInfo() {
        using U = typename NrbfDetail::Unwrap<T>::type;
        if constexpr (NrbfDetail::IsPrimitive<U>)
            out.U8(static_cast<std::uint8_t>(NrbfDetail::PrimitiveOf<U>()));
        else if constexpr (std::is_same_v<U, std::string>)
            return;
        else if constexpr (IsVector<U>::value)
            out.Text(NrbfDetail::TypeName<U>(library));
        else {
            out.Text(NrbfDetail::TypeName<U>());
            out.I32(libraryId);
        }
    }

    // Type of the _items array of a List of U, and its extra information.
    template <class U> Nrbf::BinaryType ArrayTypeOf() {
        using E = typename NrbfDetail::Unwrap<U>::type;
        using B = Nrbf::BinaryType;
        if constexpr (NrbfDetail::IsPrimitive<E>)
            return B::PrimitiveArray;
        else if constexpr (std::is_same_v<E, std::string>)
            return B::StringArray;
        else if constexpr (IsVector<E>::value)
            return B::SystemClass;
        else
            return B::Class;
    }
    template <class U> void ArrayAdditionalInfo() {
        using E = typename NrbfDetail::Unwrap<U>::type;
        if constexpr (NrbfDetail::IsPrimitive<E>)
            out.U8(static_cast<std::uint8_t>(NrbfDetail::PrimitiveOf<E>()));
        else if constexpr (std::is_same_v<E, std::string>)
            return;
        else if constexpr (IsVector<E>::value)
            out.Text(NrbfDetail::TypeName<E>(library) + "[]");
        else {
            out.Text(NrbfDetail::TypeName<E>() + "[]");
            out.I32(libraryId);
        }
    }

    // Returns true when the class was seen before and a ClassWithId record was written.
    bool ClassHeader(std::int32_t id, const std::string& name) {
        auto it = classIds.find(name);
        if (it != classIds.end()) {
            out.Record(Nrbf::RecordType::ClassWithId);
            out.I32(id);
            out.I32(it->second);
            return true;
        }
        classIds.emplace(name, id);
        return false;
    }

    template <Record T> void WriteClass(std::int32_t id, const T& value) {
        const std::string name = NrbfDetail::TypeName<T>();
        if (!ClassHeader(id, name)) {
            out.Record(Nrbf::RecordType::ClassWithMembersAndTypes);
            out.I32(id);
            out.Text(name);
            constexpr auto count = std::tuple_size_v<decltype(T::Fields())>;
            out.I32(static_cast<std::int32_t>(count));
            std::apply([&](const auto&... field) { (out.Text(field.name), ...); }, T::Fields());
            std::apply(
                [&](const auto&... field) {
                    (out.U8(static_cast<std::uint8_t>(
                         BinaryTypeOf<std::remove_cvref_t<decltype(value.*(field.member))>>())),
                     ...);
                },
                T::Fields());
            std::apply(
                [&](const auto&... field) {
                    (AdditionalInfo<std::remove_cvref_t<decltype(value.*(field.member))>>(), ...);
                },
                T::Fields());
            out.I32(libraryId);
        }
        ForEachField(value, [&](const auto&, const auto& member) { WriteMember(member); });
    }

    template <class T> void WriteMember(const T& value) {
        using Nrbf::RecordType;
        if constexpr (std::is_same_v<T, bool>) {
            out.U8(value ? 1 : 0);
        } else if constexpr (std::is_arithmetic_v<T>) {
            out.Value(value);
        } else if constexpr (NrbfDateLike<T>) {
            out.Value(static_cast<std::int64_t>(NrbfDate<T>::ToData(value)));
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.Record(RecordType::BinaryObjectString);
            out.I32(nextId++);
            out.Text(value);
        } else if constexpr (IsOptional<T>::value) {
            using Inner = typename T::value_type;
            static_assert(!NrbfDetail::IsPrimitive<Inner> && !std::is_enum_v<Inner> &&
                              !NrbfValueType<Inner>::value,
                          "only texts, lists and reference records can be absent in object files");
            if (value)
                WriteMember(*value);
            else
                out.Record(RecordType::ObjectNull);
        } else if constexpr (std::is_enum_v<T>) {
            // .NET writes an enumeration as an inline value record with the one member value__.
            const std::int32_t id = -(nextId++);
            using Raw = std::underlying_type_t<T>;
            if (!ClassHeader(id, NrbfDetail::TypeName<T>())) {
                out.Record(RecordType::ClassWithMembersAndTypes);
                out.I32(id);
                out.Text(NrbfDetail::TypeName<T>());
                out.I32(1);
                out.Text("value__");
                out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Primitive));
                out.U8(static_cast<std::uint8_t>(NrbfDetail::PrimitiveOf<Raw>()));
                out.I32(libraryId);
            }
            out.Value(static_cast<Raw>(value));
        } else if constexpr (IsVector<T>::value) {
            const std::int32_t id = nextId++;
            out.Record(RecordType::MemberReference);
            out.I32(id);
            pending.push_back([this, id, &value] { WriteList(id, value); });
        } else {
            static_assert(Record<T>,
                          "object file fields must be primitives, text, enumerations, lists or records");
            if constexpr (NrbfValueType<T>::value) {
                WriteClass(-(nextId++), value);
            } else {
                const std::int32_t id = nextId++;
                out.Record(RecordType::MemberReference);
                out.I32(id);
                pending.push_back([this, id, &value] { WriteClass(id, value); });
            }
        }
    }

    template <class V> void WriteList(std::int32_t id, const V& list) {
        using U = typename V::value_type;
        if (!ClassHeader(id, NrbfDetail::TypeName<V>(library))) {
            out.Record(Nrbf::RecordType::SystemClassWithMembersAndTypes);
            out.I32(id);
            out.Text(NrbfDetail::TypeName<V>(library));
            out.I32(3);
            out.Text("_items");
            out.Text("_size");
            out.Text("_version");
            out.U8(static_cast<std::uint8_t>(ArrayTypeOf<U>()));
            out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Primitive));
            out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Primitive));
            ArrayAdditionalInfo<U>();
            out.U8(static_cast<std::uint8_t>(Nrbf::PrimitiveType::Int32));
            out.U8(static_cast<std::uint8_t>(Nrbf::PrimitiveType::Int32));
        }
        const std::int32_t arrayId = nextId++;
        out.Record(Nrbf::RecordType::MemberReference);
        out.I32(arrayId);
        out.I32(static_cast<std::int32_t>(list.size()));
        out.I32(static_cast<std::int32_t>(list.size()));
        pending.push_back([this, arrayId, &list] { WriteArray(arrayId, list); });
    }

    template <class V> void WriteArray(std::int32_t id, const V& list) {
        using U = typename V::value_type;
        using E = typename NrbfDetail::Unwrap<U>::type;
        const auto length = static_cast<std::int32_t>(list.size());
        if constexpr (NrbfDetail::IsPrimitive<E> && !IsOptional<U>::value) {
            out.Record(Nrbf::RecordType::ArraySinglePrimitive);
            out.I32(id);
            out.I32(length);
            out.U8(static_cast<std::uint8_t>(NrbfDetail::PrimitiveOf<E>()));
            for (const auto& item : list)
                WriteMember(item);
        } else if constexpr (std::is_same_v<E, std::string>) {
            out.Record(Nrbf::RecordType::ArraySingleString);
            out.I32(id);
            out.I32(length);
            for (const auto& item : list)
                WriteMember(item);
        } else {
            out.Record(Nrbf::RecordType::BinaryArray);
            out.I32(id);
            out.U8(static_cast<std::uint8_t>(Nrbf::BinaryArrayType::Single));
            out.I32(1);
            out.I32(length);
            if constexpr (IsVector<E>::value) {
                out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::SystemClass));
                out.Text(NrbfDetail::TypeName<E>(library));
            } else {
                out.U8(static_cast<std::uint8_t>(Nrbf::BinaryType::Class));
                out.Text(NrbfDetail::TypeName<E>());
                out.I32(libraryId);
            }
            for (const auto& item : list)
                WriteMember(item);
        }
    }

    std::string library;
    Nrbf::ByteWriter out;
    std::int32_t nextId = 1;
    std::int32_t libraryId = 0;
    std::unordered_map<std::string, std::int32_t> classIds;
    std::deque<std::function<void()>> pending;
};

class NrbfDecoder {
public:
    explicit NrbfDecoder(const Nrbf::Graph& graph, size_t budget = 64u << 20)
        : graph(graph), budget(budget) {}

    template <Record T> Result<T> DecodeRoot() {
        T out{};
        Nrbf::Value root;
        root.kind = Nrbf::Value::Kind::Reference;
        root.id = graph.rootId;
        if (auto error = Decode(root, out, std::string(NrbfDetail::TypeName<T>()), 0))
            return Result<T>::Fail(*error);
        return out;
    }

private:
    using Error = std::optional<std::string>;

    static const char* Describe(const Nrbf::Value& value, const Nrbf::Object* target) {
        if (value.kind == Nrbf::Value::Kind::Null)
            return "null";
        if (value.kind == Nrbf::Value::Kind::Primitive)
            return "a primitive value";
        if (!target)
            return "a missing object";
        switch (target->kind) {
        case Nrbf::Object::Kind::String:
            return "a text";
        case Nrbf::Object::Kind::Array:
            return "an array";
        default:
            return "an object";
        }
    }

    bool Spend(size_t amount) {
        if (amount > budget)
            return false;
        budget -= amount;
        return true;
    }

    template <class T> Error Decode(const Nrbf::Value& value, T& out, const std::string& path, int depth) {
        using Nrbf::Value;
        if (depth > 64)
            return path + ": nested too deeply";
        if (!Spend(1))
            return path + ": the file expands beyond the decoding limit";
        const Nrbf::Object* target = graph.Target(value);
        if constexpr (NrbfDetail::IsPrimitive<T>) {
            constexpr auto expected = NrbfDetail::PrimitiveOf<T>();
            if (value.kind != Value::Kind::Primitive || value.primitive != expected)
                return path + ": expected " + NrbfDetail::PrimitiveName(expected) + ", found " +
                       (value.kind == Value::Kind::Primitive ? NrbfDetail::PrimitiveName(value.primitive)
                                                             : std::string(Describe(value, target)));
            if constexpr (std::is_same_v<T, bool>)
                out = value.i != 0;
            else if constexpr (std::is_floating_point_v<T>)
                out = static_cast<T>(value.d);
            else if constexpr (NrbfDateLike<T>) {
                try {
                    out = NrbfDate<T>::FromData(value.i);
                } catch (const std::exception& e) {
                    return path + ": not a valid date (" + e.what() + ")";
                }
            } else if constexpr (std::is_same_v<T, std::uint64_t>)
                out = value.u;
            else
                out = static_cast<T>(value.i);
            return std::nullopt;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.kind == Value::Kind::Null) {
                out.clear();
                return std::nullopt;
            }
            if (!target || target->kind != Nrbf::Object::Kind::String)
                return path + ": expected a text, found " + Describe(value, target);
            if (!Spend(target->text.size()))
                return path + ": the file expands beyond the decoding limit";
            out = target->text;
            return std::nullopt;
        } else if constexpr (IsOptional<T>::value) {
            if (value.kind == Value::Kind::Null) {
                out.reset();
                return std::nullopt;
            }
            typename T::value_type inner{};
            if (auto error = Decode(value, inner, path, depth + 1))
                return error;
            out = std::move(inner);
            return std::nullopt;
        } else if constexpr (std::is_enum_v<T>) {
            using Raw = std::underlying_type_t<T>;
            Raw raw{};
            const Value* number = &value;
            if (target && target->kind == Nrbf::Object::Kind::Class) {
                if (target->meta->memberNames.size() != 1 || target->meta->memberNames[0] != "value__")
                    return path + ": expected the enumeration " + NrbfDetail::TypeName<T>() + ", found " +
                           target->meta->name;
                number = &target->values[0];
            }
            if (number->kind != Value::Kind::Primitive)
                return path + ": expected an enumeration value, found " +
                       Describe(*number, graph.Target(*number));
            switch (number->primitive) {
            case Nrbf::PrimitiveType::Boolean:
            case Nrbf::PrimitiveType::Single:
            case Nrbf::PrimitiveType::Double:
            case Nrbf::PrimitiveType::Char:
            case Nrbf::PrimitiveType::Decimal:
            case Nrbf::PrimitiveType::DateTime:
            case Nrbf::PrimitiveType::TimeSpan:
                return path + ": an enumeration value must be an integer";
            default:
                break;
            }
            raw = static_cast<Raw>(number->i);
            out = static_cast<T>(raw);
            return std::nullopt;
        } else if constexpr (IsVector<T>::value) {
            if (value.kind == Value::Kind::Null) {
                out.clear();
                return std::nullopt;
            }
            if (!target)
                return path + ": expected a list, found " + Describe(value, target);
            const Nrbf::Object* array = target;
            size_t size = 0;
            if (target->kind == Nrbf::Object::Kind::Class) {
                const auto& meta = *target->meta;
                if (meta.name.rfind(Nrbf::kListPrefix, 0) != 0)
                    return path + ": expected a list, found " + meta.name;
                const Value* items = nullptr;
                const Value* count = nullptr;
                for (size_t i = 0; i < meta.memberNames.size(); ++i) {
                    if (meta.memberNames[i] == "_items")
                        items = &target->values[i];
                    else if (meta.memberNames[i] == "_size")
                        count = &target->values[i];
                }
                if (!items || !count || count->kind != Value::Kind::Primitive ||
                    count->primitive != Nrbf::PrimitiveType::Int32)
                    return path + ": the list has no _items and Int32 _size";
                array = graph.Target(*items);
                if (count->i < 0)
                    return path + ": the list size is negative";
                size = static_cast<size_t>(count->i);
                if (!array) {
                    if (size != 0 || items->kind != Value::Kind::Null)
                        return path + ": the list has no items array";
                    out.clear();
                    return std::nullopt;
                }
                if (array->kind != Nrbf::Object::Kind::Array)
                    return path + "._items: expected an array";
                if (size > array->values.size())
                    return path + ": the list size " + std::to_string(size) + " exceeds its array of " +
                           std::to_string(array->values.size());
            } else if (target->kind == Nrbf::Object::Kind::Array) {
                size = target->values.size();
            } else {
                return path + ": expected a list, found " + Describe(value, target);
            }
            T items;
            items.reserve(std::min(size, budget));
            for (size_t i = 0; i < size; ++i) {
                typename T::value_type item{};
                if (auto error =
                        Decode(array->values[i], item, path + "[" + std::to_string(i) + "]", depth + 1))
                    return error;
                items.push_back(std::move(item));
            }
            out = std::move(items);
            return std::nullopt;
        } else {
            static_assert(Record<T>,
                          "object file fields must be primitives, text, enumerations, lists or records");
            const std::string expected = NrbfDetail::TypeName<T>();
            if (!target || target->kind != Nrbf::Object::Kind::Class)
                return path + ": expected a " + expected + ", found " + Describe(value, target);
            const auto& meta = *target->meta;
            if (meta.name != expected)
                return path + ": expected a " + expected + ", found a " + meta.name;
            Error failure;
            ForEachField(out, [&](const auto& field, auto& member) {
                if (failure)
                    return;
                // Auto-properties are stored under their compiler-made backing field names.
                const std::string backing = "<" + std::string(field.name) + ">k__BackingField";
                for (size_t i = 0; i < meta.memberNames.size(); ++i)
                    if (meta.memberNames[i] == field.name || meta.memberNames[i] == backing) {
                        failure = Decode(target->values[i], member, path + "." + std::string(field.name),
                                         depth + 1);
                        return;
                    }
                failure = path + "." + std::string(field.name) + ": missing from the file";
            });
            return failure;
        }
    }

    const Nrbf::Graph& graph;
    size_t budget;
};

template <Record T> std::vector<std::uint8_t> NrbfEncode(const T& root, std::string library) {
    return NrbfEncoder(std::move(library)).Encode(root);
}

template <Record T>
Result<T> NrbfDecode(std::span<const std::uint8_t> bytes, const Nrbf::Limits& limits = {}) {
    auto graph = Nrbf::Read(bytes, limits);
    if (!graph)
        return Result<T>::Fail(graph.ErrorText());
    return NrbfDecoder(*graph).DecodeRoot<T>();
}

} // namespace Engine
