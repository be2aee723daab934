// .NET-style composite formatting: "{0}", "{1:00}", "{0,5}", "{0:0:00}", "{{" and "}}" over typed arguments.
#pragma once

#include "engine/core/Result.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class Culture;

// One argument of a composite format. Whole numbers, floats and doubles take number formats; dates and
// time spans take their own; texts and booleans ("True"/"False") ignore any format, as on the platform.
class FormatArg {
public:
    using Value = std::variant<std::monostate, std::int64_t, std::uint64_t, double, float, std::string, bool,
                               DateTime, TimeSpan>;

    FormatArg() = default; // a null argument, written as nothing
    template <std::signed_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : value(static_cast<std::int64_t>(v)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) FormatArg(T v) : value(static_cast<std::uint64_t>(v)) {}
    FormatArg(bool v) : value(v) {}
    FormatArg(char v) : value(std::string(1, v)) {}
    FormatArg(double v) : value(v) {}
    FormatArg(float v) : value(v) {}
    FormatArg(const char* v) : value(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value(std::string(v)) {}
    FormatArg(const std::string& v) : value(v) {}
    FormatArg(std::string&& v) : value(std::move(v)) {}
    FormatArg(DateTime v) : value(v) {}
    FormatArg(TimeSpan v) : value(v) {}

    const Value& Get() const { return value; }

    // The argument alone with a format ("" for the general form).
    Result<std::string> ToText(std::string_view format, const Culture& culture) const;

private:
    Value value;
};

// Missing argument, bad brace or unknown format: an error naming the format and the item.
Result<std::string> Format(std::string_view format, std::initializer_list<FormatArg> args);
Result<std::string> Format(const Culture& culture, std::string_view format,
                           std::initializer_list<FormatArg> args);
Result<std::string> FormatList(const Culture& culture, std::string_view format, const FormatArg* args,
                               size_t count);

// For game texts where a bad format is a programming error: the error goes to the log and the format
// itself is returned, so the player sees the raw text rather than a crash.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);
std::string FormatText(const Culture& culture, std::string_view format,
                       std::initializer_list<FormatArg> args);

} // namespace Engine
