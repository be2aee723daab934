/*
 * Answers a request for a block of bytes with all of it, one part of it, or a bodiless 304. Serve
 * derives the tag from the bytes first, because both If-None-Match and If-Range are compared with
 * it, and only then lets ReadRange interpret the Range header. ReadRange starts from Whole and
 * returns that for whatever it does not accept, so only a well-formed range can change the
 * outcome.
 */
#include "server/http/Download.h"

#include <charconv>
#include <cstdio>

namespace Server {

namespace {

std::optional<uint64_t> Number(std::string_view text) {
    // Nineteen digits reach at most 9999999999999999999, which fits in 64 bits; a longer number is
    // treated as malformed.
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    uint64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits must fill the whole text: "12a" stops at the 'a' and is rejected.
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// If-None-Match holds a list of tags or "*".
bool Matches(std::string_view list, std::string_view tag) {
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view one = list.substr(0, comma);
        while (!one.empty() && one.front() == ' ')
            one.remove_prefix(1);
        while (!one.empty() && one.back() == ' ')
            one.remove_suffix(1);
        // The comparison is weak, so a tag the client marked W/ still matches the same quoted
        // text.
        if (one.starts_with("W/"))
            one.remove_prefix(2);
        if (one == "*" || one == tag)
            return true;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return false;
}

} // namespace

std::string Download::ETagOf(std::string_view bytes) {
    // FNV-1a over the bytes and their length: cheap, stable across runs, and changes with any edit.
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // At most 36 characters are written: two quotes, 16 and 16 hex digits, the dash and the final
    // zero.
    char text[48];
    std::snprintf(text, sizeof text, "\"%016llx-%llx\"", static_cast<unsigned long long>(hash),
                  static_cast<unsigned long long>(bytes.size()));
    return text;
}

Download::RangeAnswer Download::ReadRange(std::string_view header, uint64_t size) {
    RangeAnswer answer;
    if (!header.starts_with("bytes="))
        return answer;
    std::string_view bytes = header.substr(6);
    if (bytes.find(',') != std::string_view::npos)
        return answer;
    size_t dash = bytes.find('-');
    if (dash == std::string_view::npos)
        return answer;
    std::string_view from = bytes.substr(0, dash), to = bytes.substr(dash + 1);
    if (from.empty()) {
        auto suffix = Number(to);
        if (!suffix)
            return answer;
        if (*suffix == 0 || size == 0) {
            answer.kind = RangeKind::Unsatisfiable;
            return answer;
        }
        answer.kind = RangeKind::Part;
        // With size 1000, "-100" gives 900-999, and "-5000" is cut to the whole body, 0-999. The
        // check above keeps size - 1 from wrapping at zero.
        answer.range = {*suffix >= size ? 0 : size - *suffix, size - 1};
        return answer;
    }
    auto first = Number(from);
    // An open end becomes the largest value and is cut to size - 1 below: "100-" of 1000 bytes
    // gives 100-999.
    std::optional<uint64_t> last = to.empty() ? std::optional<uint64_t>(UINT64_MAX) : Number(to);
    if (!first || !last || *last < *first)
        return answer;
    // An empty body ends here too, since even a first byte of 0 is not below its size.
    if (*first >= size) {
        answer.kind = RangeKind::Unsatisfiable;
        return answer;
    }
    answer.kind = RangeKind::Part;
    answer.range = {*first, *last >= size ? size - 1 : *last};
    return answer;
}

Reply Download::Serve(const Request& request, std::string contentType, std::string bytes) {
    const std::string tag = ETagOf(bytes);
    const uint64_t size = bytes.size();
    // This comes before Range, so a client that already holds the current copy gets 304 even when
    // it asks for a part.
    if (auto none = request.Header("If-None-Match"); none && Matches(*none, tag)) {
        Reply reply = Reply::Bytes(304, contentType, {});
        reply.SetHeader("ETag", tag);
        return reply;
    }
    RangeAnswer answer;
    if (auto range = request.Header("Range")) {
        // A resume against a changed file gets the whole new file, not a part of it glued to the old one.
        auto ifRange = request.Header("If-Range");
        if (!ifRange || *ifRange == tag)
            answer = ReadRange(*range, size);
    }
    Reply reply;
    if (answer.kind == RangeKind::Unsatisfiable) {
        reply = Reply::Error(416, "the range starts beyond the end of " + std::to_string(size) + " bytes");
        reply.SetHeader("Content-Range", "bytes */" + std::to_string(size));
    } else if (answer.kind == RangeKind::Part) {
        const ByteRange r = answer.range;
        // Both ends are inclusive, hence the + 1: 0-99 is 100 bytes.
        reply = Reply::Bytes(206, std::move(contentType), bytes.substr(r.first, r.last - r.first + 1));
        reply.SetHeader("Content-Range", "bytes " + std::to_string(r.first) + "-" + std::to_string(r.last) +
                                             "/" + std::to_string(size));
    } else {
        reply = Reply::Bytes(200, std::move(contentType), std::move(bytes));
    }
    reply.SetHeader("ETag", tag);
    reply.SetHeader("Accept-Ranges", "bytes");
    return reply;
}

} // namespace Server
