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
    // Splits "/path?a=1&b=2" into its decoded path and pairs. Escapes are decoded by
    // Common::PercentEncoding with '+' read as a space; a truncated or non-hex escape is an error.
    static QueryParse Parse(std::string_view target);
};

} // namespace Server
