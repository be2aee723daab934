// Splits and percent-decodes the query of a request target into name/value pairs, refusing malformed input.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Server {

struct QueryParse {
    std::string path;
    std::vector<std::pair<std::string, std::string>> pairs; // in arrival order, duplicates kept
    std::string error;                                      // empty on success
};

class QueryString {
public:
    // Decodes "%XX" escapes and "+" as a space; a truncated or non-hex escape is an error, not passed
    // through.
    static bool Decode(std::string_view in, std::string& out);
    // Splits "/path?a=1&b=2" into its decoded path and pairs.
    static QueryParse Parse(std::string_view target);
};

} // namespace Server
