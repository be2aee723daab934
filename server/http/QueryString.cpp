/*
 * Turns a raw request target into text that can be matched and validated. Parse cuts at the
 * separators first and runs Decode on the parts afterwards, so an escaped '&' or '=' stays data
 * inside a name or value. A bad escape ends the parse with an error text, and the result may then
 * be half filled.
 */
#include "server/http/QueryString.h"

namespace Server {

namespace {
// -1 marks a non-hex character, so Decode can refuse it with a sign test.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

bool QueryString::Decode(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%') {
            // Both digits must lie inside the input: in "%4" the size is 2 and 0 + 2 reaches it,
            // so the escape is refused.
            if (i + 2 >= in.size())
                return false;
            int hi = HexValue(in[i + 1]);
            int lo = HexValue(in[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            // "%2F" gives 2 * 16 + 15 = 47, which is '/'.
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return true;
}

QueryParse QueryString::Parse(std::string_view target) {
    QueryParse result;
    size_t mark = target.find('?');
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
    while (!query.empty()) {
        size_t amp = query.find('&');
        std::string_view piece = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (piece.empty())
            continue;
        size_t eq = piece.find('=');
        std::string name, value;
        // Without '=' the whole piece is the name and the value stays empty, so "a" and "a=" give
        // the same pair.
        if (!Decode(piece.substr(0, eq), name) ||
            (eq != std::string_view::npos && !Decode(piece.substr(eq + 1), value))) {
            result.error = "invalid percent-encoding in the query";
            return result;
        }
        result.pairs.emplace_back(std::move(name), std::move(value));
    }
    return result;
}

} // namespace Server
