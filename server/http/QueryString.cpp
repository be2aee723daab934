/*
 * Cuts a request target into path and query, and the query into pairs. Cutting happens on the raw
 * text and decoding afterwards, piece by piece, so an escaped "%26" or "%3D" stays part of a name
 * or value instead of splitting it.
 */
#include "server/http/QueryString.h"

#include "common/PercentEncoding.h"

#include <utility>

namespace Server {

namespace {
// Query encoding reads '+' as a space, in the path as in every name and value.
bool Decode(std::string_view in, std::string& out) {
    auto decoded = Common::PercentEncoding::Decode(in, Common::PercentEncoding::Plus::Space);
    if (!decoded)
        return false;
    out = std::move(*decoded);
    return true;
}
} // namespace

QueryParse QueryString::Parse(std::string_view target) {
    QueryParse result;
    size_t mark = target.find('?');
    // Without a '?' mark is npos, and substr then takes the whole target.
    std::string_view path = target.substr(0, mark);
    if (!Decode(path, result.path)) {
        result.error = "invalid percent-encoding in the path";
        return result;
    }
    if (mark == std::string_view::npos)
        return result;
    std::string_view query = target.substr(mark + 1);
    size_t fragment = query.find('#');
    if (fragment != std::string_view::npos)
        query = query.substr(0, fragment);
    auto pairs = ParsePairs(query);
    if (!pairs) {
        result.error = "invalid percent-encoding in the query";
        return result;
    }
    result.pairs = std::move(*pairs);
    return result;
}

std::optional<QueryPairs> QueryString::ParsePairs(std::string_view query) {
    QueryPairs pairs;
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        // Empty pieces are skipped, so "a=1&&b=2&" gives two pairs.
        if (piece.empty())
            continue;
        size_t eq = piece.find('=');
        std::string name, value;
        // Only the first '=' splits: "a=b=c" is "a" with "b=c". A piece without one, such as
        // "flag", becomes a name with an empty value.
        if (!Decode(piece.substr(0, eq), name) ||
            (eq != std::string_view::npos && !Decode(piece.substr(eq + 1), value)))
            return std::nullopt;
        pairs.emplace_back(std::move(name), std::move(value));
    }
    return pairs;
}

} // namespace Server
