// JSON encoding and decoding of declared records: members matched ignoring letter case, extras ignored,
// missing members keep their defaults, enumerations by number or (per field) by name.
#pragma once

#include "engine/core/Result.h"
#include "engine/record/Record.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

namespace JsonDetail {

// Reads one value; returns an error text naming the path on a type that cannot be converted.
template <class T>
std::optional<std::string> Read(const nlohmann::json& json, T& out, const std::string& path, bool enumByName);

template <class T>
std::optional<std::string> ReadInteger(const nlohmann::json& json, T& out, const std::string& path) {
    using Limits = std::numeric_limits<T>;
    if (json.is_number_integer()) {
        if (json.is_number_unsigned()) {
            auto v = json.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max()))
                return path + ": number out of range";
            out = static_cast<T>(v);
            return std::nullopt;
        }
        auto v = json.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(Limits::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
            return path + ": number out of range";
        out = static_cast<T>(v);
        return std::nullopt;
    }
    if (json.is_number_float()) {
        double v = json.get<double>();
        if (!std::isfinite(v) || v != std::floor(v) || v < static_cast<double>(Limits::min()) ||
            v > static_cast<double>(Limits::max()))
            return path + ": not a whole number in range";
        out = static_cast<T>(v);
        return std::nullopt;
    }
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        try {
            size_t used = 0;
            long long v = std::stoll(text, &used);
            if (used != text.size() || v < static_cast<long long>(Limits::min()) ||
                (v > 0 &&
                 static_cast<unsigned long long>(v) > static_cast<unsigned long long>(Limits::max())))
                return path + ": '" + text + "' is not a valid integer";
            out = static_cast<T>(v);
            return std::nullopt;
        } catch (const std::exception&) {
            return path + ": '" + text + "' is not a valid integer";
        }
    }
    return path + ": expected a number, got " + json.type_name();
}

template <class T>
std::optional<std::string> Read(const nlohmann::json& json, T& out, const std::string& path,
                                bool enumByName) {
    if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean()) {
            out = json.get<bool>();
            return std::nullopt;
        }
        if (json.is_string()) {
            const auto& text = json.get_ref<const std::string&>();
            if (EqualsIgnoreCase(text, "true") || EqualsIgnoreCase(text, "false")) {
                out = EqualsIgnoreCase(text, "true");
                return std::nullopt;
            }
        }
        return path + ": expected true or false, got " + json.type_name();
    } else if constexpr (std::is_enum_v<T>) {
        if (json.is_string()) {
            if constexpr (NamedEnum<T>) {
                if (auto value = EnumFromName<T>(json.get_ref<const std::string&>())) {
                    out = *value;
                    return std::nullopt;
                }
            }
            return path + ": unknown value '" + json.get<std::string>() + "'";
        }
        std::underlying_type_t<T> raw{};
        if (auto error = ReadInteger(json, raw, path))
            return error;
        out = static_cast<T>(raw);
        (void)enumByName;
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, path);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_number()) {
            out = json.get<T>();
            return std::nullopt;
        }
        if (json.is_string()) {
            const auto& text = json.get_ref<const std::string&>();
            try {
                size_t used = 0;
                double v = std::stod(text, &used);
                if (used == text.size()) {
                    out = static_cast<T>(v);
                    return std::nullopt;
                }
            } catch (const std::exception&) {
            }
            return path + ": '" + text + "' is not a valid number";
        }
        return path + ": expected a number, got " + json.type_name();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string())
            out = json.get<std::string>();
        else if (json.is_null())
            out.clear();
        else if (json.is_primitive())
            out = json.is_boolean() ? (json.get<bool>() ? "True" : "False") : json.dump();
        else
            return path + ": expected text, got " + json.type_name();
        return std::nullopt;
    } else if constexpr (IsOptional<T>::value) {
        if (json.is_null()) {
            out.reset();
            return std::nullopt;
        }
        typename T::value_type value{};
        if (auto error = Read(json, value, path, enumByName))
            return error;
        out = std::move(value);
        return std::nullopt;
    } else if constexpr (IsVector<T>::value) {
        if (json.is_null()) {
            out.clear();
            return std::nullopt;
        }
        if (!json.is_array())
            return path + ": expected a list, got " + json.type_name();
        T values;
        values.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            typename T::value_type value{};
            if (auto error = Read(json[i], value, path + "[" + std::to_string(i) + "]", enumByName))
                return error;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return std::nullopt;
    } else if constexpr (IsStringMap<T>::value) {
        if (json.is_null()) {
            out.clear();
            return std::nullopt;
        }
        if (!json.is_object())
            return path + ": expected an object, got " + json.type_name();
        T values;
        for (auto it = json.begin(); it != json.end(); ++it) {
            typename T::mapped_type value{};
            if (auto error = Read(it.value(), value, path + "." + it.key(), enumByName))
                return error;
            values.emplace(it.key(), std::move(value));
        }
        out = std::move(values);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = json;
        return std::nullopt;
    } else {
        static_assert(Record<T>,
                      "JSON fields must be primitives, text, enumerations, lists, maps or records");
        if (!json.is_object())
            return path + ": expected an object, got " + json.type_name();
        std::optional<std::string> failure;
        ForEachField(out, [&](const auto& field, auto& member) {
            if (failure)
                return;
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (EqualsIgnoreCase(it.key(), field.name)) {
                    failure =
                        Read(it.value(), member,
                             path.empty() ? std::string(field.name) : path + "." + std::string(field.name),
                             field.enumByName);
                    break;
                }
            }
        });
        return failure;
    }
}

// Writes in declaration order (ordered_json), as the game's serialiser does; stored files keep that order.
template <class T> nlohmann::ordered_json Write(const T& value, bool enumByName) {
    using Json = nlohmann::ordered_json;
    if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            if (enumByName)
                if (auto name = EnumToName(value))
                    return std::string(*name);
        }
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value, enumByName) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        auto array = Json::array();
        for (const auto& item : value)
            array.push_back(Write(item, enumByName));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        auto object = Json::object();
        for (const auto& [key, item] : value)
            object[key] = Write(item, enumByName);
        return object;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        return Json::parse(value.dump());
    } else {
        static_assert(Record<T>,
                      "JSON fields must be primitives, text, enumerations, lists, maps or records");
        auto object = Json::object();
        ForEachField(value, [&](const auto& field, const auto& member) {
            object[std::string(field.name)] = Write(member, field.enumByName);
        });
        return object;
    }
}

} // namespace JsonDetail

// Decodes a record from parsed JSON. JSON null is "nothing" and fails, like a reply that carried no record.
template <Record T> Result<T> FromJson(const nlohmann::json& json) {
    if (json.is_null())
        return Result<T>::Fail("the JSON is null");
    T record{};
    if (auto error = JsonDetail::Read(json, record, "", false))
        return Result<T>::Fail(*error);
    return record;
}

// Decodes a record from JSON text; text that is not JSON fails with the parser's reason.
template <Record T> Result<T> FromJsonText(std::string_view text) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded())
        return Result<T>::Fail("not valid JSON");
    return FromJson<T>(json);
}

template <Record T> nlohmann::ordered_json ToJson(const T& record) {
    return JsonDetail::Write(record, false);
}

template <Record T> std::string ToJsonText(const T& record) {
    return ToJson(record).dump();
}

} // namespace Engine
