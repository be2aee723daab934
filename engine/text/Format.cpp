/*
 * Builds a text from a format with numbered items, in one pass from left to right. FormatList
 * parses each item into argument number, width and format text, has FormatArg::ToText write the
 * argument, and pads the result. The first bad item ends the pass with an error, and the text
 * built so far is dropped. Format hands that error to its caller, while FormatText logs it and
 * returns the raw format.
 */
#include "engine/text/Format.h"

#include "engine/culture/Culture.h"
#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"

namespace Engine {

namespace {

// Both limits are tested after each digit read, so a long run of digits is refused long before the
// 64-bit sum could overflow.
constexpr std::int64_t kMaxIndex = 1'000'000;
constexpr std::int64_t kMaxWidth = 100'000;

// Counts the bytes that do not continue a UTF-8 sequence (10xxxxxx), so that padding goes by
// characters and not bytes: "é" is two bytes but counts as 1.
size_t CodePoints(std::string_view text) {
    size_t n = 0;
    for (char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Merges the lambdas into one visitor. Overload resolution prefers the exact type, so a bool is
// not taken for a number, nor a float for a double.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

} // namespace

// Dates and time spans need a named format, so an empty one is replaced by "G" or "c"; numbers
// receive it as it is.
Result<std::string> FormatArg::ToText(std::string_view format, const Culture& culture) const {
    return std::visit(Overloaded{
                          [](std::monostate) -> Result<std::string> { return std::string(); },
                          [&](std::int64_t v) { return NumberFormat::Integer(v, format, culture); },
                          [&](std::uint64_t v) { return NumberFormat::Unsigned(v, format, culture); },
                          [&](double v) { return NumberFormat::Double(v, format, culture); },
                          [&](float v) { return NumberFormat::Float(v, format, culture); },
                          [](const std::string& v) -> Result<std::string> { return v; },
                          [](bool v) -> Result<std::string> { return std::string(v ? "True" : "False"); },
                          [&](DateTime v) { return v.ToString(format.empty() ? "G" : format, culture); },
                          [&](TimeSpan v) { return v.ToString(format.empty() ? "c" : format, culture); },
                      },
                      value);
}

Result<std::string> FormatList(const Culture& culture, std::string_view format, const FormatArg* args,
                               size_t count) {
    // Puts the whole format and a byte offset before the reason. For most errors inside an item
    // the offset is that of its opening brace.
    auto bad = [&](size_t at, const std::string& why) -> Result<std::string> {
        return Error{"Bad composite format \"" + std::string(format) + "\" at position " +
                     std::to_string(at) + ": " + why};
    };
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char ch = format[i];
        if (ch == '}') {
            // Doubled braces are taken as pairs from the left, so "}}}" is one brace followed by a
            // lone one, which is an error.
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return bad(i, "a lone '}' (write \"}}\" for a brace)");
        }
        if (ch != '{') {
            out += ch;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t itemStart = i;
        ++i;
        // Spaces are allowed after the number and around the width, but after the ':' they belong
        // to the format text.
        auto skipSpaces = [&] {
            while (i < format.size() && format[i] == ' ')
                ++i;
        };
        // Index.
        if (i >= format.size() || !std::isdigit(static_cast<unsigned char>(format[i])))
            return bad(itemStart, "'{' must be followed by an argument number (write \"{{\" for a brace)");
        std::int64_t index = 0;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
            index = index * 10 + (format[i] - '0');
            if (index >= kMaxIndex)
                return bad(itemStart, "argument number too large");
            ++i;
        }
        skipSpaces();
        // Alignment.
        std::int64_t width = 0;
        bool left = false;
        if (i < format.size() && format[i] == ',') {
            ++i;
            skipSpaces();
            if (i < format.size() && format[i] == '-') {
                left = true;
                ++i;
            }
            if (i >= format.size() || !std::isdigit(static_cast<unsigned char>(format[i])))
                return bad(itemStart, "',' must be followed by a width");
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
                width = width * 10 + (format[i] - '0');
                if (width > kMaxWidth)
                    return bad(itemStart, "width too large");
                ++i;
            }
            skipSpaces();
        }
        // Format text, up to the closing brace.
        std::string_view itemFormat;
        if (i < format.size() && format[i] == ':') {
            // Only the first ':' separates, so "{0:0:00}" passes "0:00" on. The text ends at the
            // first '}', so a format text cannot contain a brace, not even a doubled one.
            const size_t begin = ++i;
            while (i < format.size() && format[i] != '}' && format[i] != '{')
                ++i;
            if (i < format.size() && format[i] == '{')
                return bad(i, "'{' inside a format item");
            itemFormat = format.substr(begin, i - begin);
        }
        if (i >= format.size() || format[i] != '}')
            return bad(itemStart, "format item not closed with '}'");
        ++i;
        // Must stay ahead of the read of args[index]. It follows the syntax checks, so a malformed
        // item is reported as such even if its argument is missing as well.
        if (static_cast<size_t>(index) >= count)
            return bad(itemStart, "argument {" + std::to_string(index) + "} is missing (" +
                                      std::to_string(count) + (count == 1 ? " argument" : " arguments") +
                                      " given)");
        auto text = args[index].ToText(itemFormat, culture);
        if (!text)
            return bad(itemStart, text.ErrorText());
        const size_t length = CodePoints(*text);
        // Tested before subtracting because the sizes are unsigned. Text longer than the width is
        // not cut: width 5 gives "42" three spaces and "12345678" none.
        const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        // Spaces go in front by default, which aligns to the right; a negative width puts them
        // behind.
        if (!left)
            out.append(pad, ' ');
        out += *text;
        if (left)
            out.append(pad, ' ');
    }
    return out;
}

Result<std::string> Format(const Culture& culture, std::string_view format,
                           std::initializer_list<FormatArg> args) {
    return FormatList(culture, format, args.begin(), args.size());
}

Result<std::string> Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatList(Culture::Current(), format, args.begin(), args.size());
}

std::string FormatText(const Culture& culture, std::string_view format,
                       std::initializer_list<FormatArg> args) {
    auto result = FormatList(culture, format, args.begin(), args.size());
    // On success the text is moved out of the result, which is not used again.
    if (result)
        return std::move(*result);
    Log::Error(result.ErrorText());
    return std::string(format);
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
    return FormatText(Culture::Current(), format, args);
}

} // namespace Engine
