// HTTP header lines: the request headers a caller may send, the reply's header lines as read, and the
// Content-Range of a resumed download.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct WebHeader {
    std::string name;
    std::string value;
};

// A name of token characters and a value without line breaks or NUL, so no header can smuggle another
// into the request. The error names the header, never its value (it may be a credential).
bool ValidRequestHeader(const WebHeader& header, std::string& error);

// Header names compare ignoring letter case.
bool SameHeaderName(std::string_view a, std::string_view b);

// The first header of that name, if any.
std::optional<std::string> FindHeader(const std::vector<WebHeader>& headers, std::string_view name);

// "Name: value" with the line ending and the blanks around the value removed; nothing for a status line, the
// blank line that ends the head, or a line without a colon.
std::optional<WebHeader> ParseHeaderLine(std::string_view line);

struct ContentRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    std::optional<std::uint64_t> total; // "*" when the server does not say
};

// "bytes FIRST-LAST/TOTAL" (TOTAL may be "*"); nothing for any other form.
std::optional<ContentRange> ParseContentRange(std::string_view value);

} // namespace Engine
