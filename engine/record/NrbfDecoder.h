// Fills a declared record from the object graph of a [MS-NRBF] stream, checking every member's type against
// the declaration and naming the path of the first mismatch.
#pragma once

#include "engine/core/Result.h"
#include "engine/record/NrbfReader.h"
#include "engine/record/NrbfTypes.h"
#include "engine/record/Record.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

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

template <Record T>
Result<T> NrbfDecode(std::span<const std::uint8_t> bytes, const Nrbf::Limits& limits = {}) {
    auto graph = Nrbf::Read(bytes, limits);
    if (!graph)
        return Result<T>::Fail(graph.ErrorText());
    return NrbfDecoder(*graph).DecodeRoot<T>();
}

} // namespace Engine
