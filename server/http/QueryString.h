// Splits and percent-decodes the query of a request target into name/value pairs, refusing malformed input.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Server {

using QueryPairs = std::vector<std::pair<std::string, std::string>>; // in arrival order, duplicates kept

struct QueryParse {
    std::string path;
    QueryPairs pairs;
    std::string error; // empty on success
};

class QueryString {
public:
    // Splits "/path?a=1&b=2" into its decoded path and pairs. Escapes are decoded by
    // Common::PercentEncoding with '+' read as a space; a truncated or non-hex escape is an error.
    static QueryParse Parse(std::string_view target);
    // "a=1&b=2" alone, as a query or a form body holds it; nothing when an escape is malformed.
    static std::optional<QueryPairs> ParsePairs(std::string_view query);
};

} // namespace Server
