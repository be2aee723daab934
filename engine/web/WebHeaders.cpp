/*
 * Checks outgoing headers and parses incoming ones, keeping no state between calls.
 * ParseHeaderLine turns reply lines into name and value pairs that FindHeader can search, and
 * ParseContentRange reads one such value further. Malformed input gives an empty result, not a
 * partly filled one.
 */
#include "engine/web/WebHeaders.h"

#include <charconv>
#include <cstring>

namespace Engine {

namespace {

bool IsTokenChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also matches the terminating NUL of its string, so zero is ruled out first.
    return c != 0 && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

char LowerAscii(char c) {
    // Works on ASCII letters alone, so the result does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one decimal number: "12a" stops early, "-1" has a sign an unsigned
    // value does not accept, and a value beyond 64 bits sets ec.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool ValidRequestHeader(const WebHeader& header, std::string& error) {
    if (header.name.empty()) {
        error = "a request header has no name";
        return false;
    }
    for (char c : header.name)
        if (!IsTokenChar(static_cast<unsigned char>(c))) {
            error = "the request header name '" + header.name + "' holds a character headers may not use";
            return false;
        }
    for (char c : header.value)
        if (c == '\r' || c == '\n' || c == '\0') {
            error = "the request header '" + header.name + "' holds a line break";
            return false;
        }
    return true;
}

bool SameHeaderName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

std::optional<std::string> FindHeader(const std::vector<WebHeader>& headers, std::string_view name) {
    for (const auto& header : headers)
        if (SameHeaderName(header.name, name))
            return header.value;
    return std::nullopt;
}

std::optional<WebHeader> ParseHeaderLine(std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0)
        return std::nullopt;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return std::nullopt;
    // Splitting at the first colon keeps later ones in the value, as in "Host: example:80", which
    // gives "Host" and "example:80".
    return WebHeader{std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))};
}

std::optional<ContentRange> ParseContentRange(std::string_view value) {
    value = Trim(value);
    if (value.rfind("bytes ", 0) != 0)
        return std::nullopt;
    value.remove_prefix(6);
    const auto dash = value.find('-');
    const auto slash = value.find('/');
    // The dash has to come before the slash, or the length computed for the last position would
    // wrap around.
    if (dash == std::string_view::npos || slash == std::string_view::npos || dash > slash)
        return std::nullopt;
    auto first = Number(value.substr(0, dash));
    // For "500-999/1000" the dash is at 3 and the slash at 7, so this takes 3 characters from
    // index 4: "999".
    auto last = Number(value.substr(dash + 1, slash - dash - 1));
    if (!first || !last || *last < *first)
        return std::nullopt;
    ContentRange range{*first, *last, std::nullopt};
    const auto total = value.substr(slash + 1);
    if (total != "*") {
        range.total = Number(total);
        // Positions count from zero, so a last byte of 999 needs a total of at least 1000.
        if (!range.total || *range.total <= *last)
            return std::nullopt;
    }
    return range;
}

} // namespace Engine
