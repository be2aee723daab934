// One argument of an endpoint URL, turned into text the way the server reads it: texts as they are, whole
// numbers in plain decimal, enumerations by their value name.
#pragma once

#include "engine/record/Record.h"

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

namespace LocalizeURL {

class URLArgument {
public:
    URLArgument(std::string value) : text(std::move(value)) {}
    URLArgument(std::string_view value) : text(value) {}
    URLArgument(const char* value) : text(value ? value : "") {}

    template <class T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) URLArgument(T value) : text(ToText(value)) {}

    const std::string& Text() const { return text; }

private:
    template <class T> static std::string ToText(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_enum_v<T>) {
            if constexpr (Engine::NamedEnum<T>) {
                if (auto name = Engine::EnumToName(value))
                    return std::string(*name);
            }
            // A value without a name is written as its number, as an enumeration's text form is.
            return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else {
            // Shortest text that reads back to the same number, with '.' whatever the device culture.
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        }
    }

    std::string text;
};

} // namespace LocalizeURL
