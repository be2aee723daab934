/*
 * Picks an endpoint's test or production template and fills its numbered placeholders with
 * percent-encoded arguments. FillTemplate scans from left to right, copying plain characters and
 * replacing each placeholder, and a malformed template yields a failure instead of a partial URL.
 * Inserted values are not scanned again, so braces in an argument cannot act as placeholders.
 */
#include "src/net/URL.h"

#include "common/PercentEncoding.h"
#include "src/net/URLData.h"

#include <cstdlib>

namespace LocalizeURL {

std::string URL::GetURLValue() const {
    return URLData::TestMode() ? test : production;
}

Engine::Result<std::string> URL::GetURLValue(const std::vector<URLArgument>& arguments) const {
    return FillTemplate(GetURLValue(), arguments);
}

namespace {

Engine::Result<std::string> BadFormat(std::string_view urlTemplate, std::string why) {
    return Engine::Result<std::string>::Fail("malformed URL template '" + std::string(urlTemplate) +
                                             "': " + why);
}

} // namespace

Engine::Result<std::string> FillTemplate(std::string_view urlTemplate,
                                         const std::vector<URLArgument>& arguments) {
    std::string out;
    out.reserve(urlTemplate.size() + 16 * arguments.size());
    size_t i = 0;
    while (i < urlTemplate.size()) {
        char c = urlTemplate[i];
        // A '}' that closes a placeholder is consumed with it further down, so one met here must
        // be half of "}}".
        if (c == '}') {
            if (i + 1 < urlTemplate.size() && urlTemplate[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            return BadFormat(urlTemplate, "unmatched '}' at position " + std::to_string(i));
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Doubled braces are tested before a placeholder is sought: "{{0}}" gives the text "{0}"
        // and uses no argument.
        if (i + 1 < urlTemplate.size() && urlTemplate[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        size_t close = urlTemplate.find('}', i);
        if (close == std::string_view::npos)
            return BadFormat(urlTemplate, "unmatched '{' at position " + std::to_string(i));
        std::string_view item = urlTemplate.substr(i + 1, close - i - 1);
        std::string_view format;
        // The format is cut off before the comma is looked for, so "{1,-4:x}" leaves "1,-4", and a
        // comma inside the format is not taken for an alignment.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        (void)format; // every argument is already text, and text ignores format strings
        int width = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string alignment(item.substr(comma + 1));
            item = item.substr(0, comma);
            char* end = nullptr;
            long value = std::strtol(alignment.c_str(), &end, 10);
            // strtol stops at the first character it cannot read, so anything left over makes the
            // alignment invalid. The range limit also bounds the padding and lets the value fit an
            // int.
            if (alignment.empty() || *end != '\0' || value < -1000 || value > 1000)
                return BadFormat(urlTemplate,
                                 "bad alignment in '{" + std::string(item) + "," + alignment + "}'");
            width = static_cast<int>(value);
        }
        // Digits only and six at most, so std::stoul below can neither fail to parse nor overflow.
        if (item.empty() || item.size() > 6 || item.find_first_not_of("0123456789") != std::string_view::npos)
            return BadFormat(urlTemplate, "bad placeholder '{" + std::string(item) + "}'");
        size_t index = std::stoul(std::string(item));
        if (index >= arguments.size())
            return Engine::Result<std::string>::Fail(
                "URL template '" + std::string(urlTemplate) + "' uses {" + std::to_string(index) +
                "} but only " + std::to_string(arguments.size()) + " argument(s) were given");
        std::string value = Common::PercentEncoding::Encode(arguments[index].Text());
        // The width counts encoded characters. For "ab", width 5 puts three spaces before it and
        // -5 three after; a value already that long is never cut.
        size_t pad = static_cast<size_t>(std::abs(width));
        if (value.size() < pad && width > 0)
            out.append(pad - value.size(), ' ');
        out += value;
        if (value.size() < pad && width < 0)
            out.append(pad - value.size(), ' ');
        i = close + 1;
    }
    return out;
}

} // namespace LocalizeURL
