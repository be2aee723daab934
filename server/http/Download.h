// Binary replies that a client can fetch whole or resume in parts: Content-Type, an ETag from the bytes,
// one byte range (206), a range beyond the end (416), and 304 for a copy the client already holds.
#pragma once

#include "server/http/Reply.h"
#include "server/http/Request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Server {

struct ByteRange {
    uint64_t first = 0;
    uint64_t last = 0; // inclusive
};

class Download {
public:
    // The reply for the request's Range, If-Range and If-None-Match headers. A Range this server does not
    // serve (another unit, several ranges, a malformed one) is ignored, as HTTP allows: the whole body.
    static Reply Serve(const Request& request, std::string contentType, std::string bytes);

    // A strong validator from the content itself, quoted as the header carries it.
    static std::string ETagOf(std::string_view bytes);

    enum class RangeKind { Whole, Part, Unsatisfiable };
    struct RangeAnswer {
        RangeKind kind = RangeKind::Whole;
        ByteRange range;
    };
    // "bytes=0-99", "bytes=100-", "bytes=-100" against a body of `size` bytes.
    static RangeAnswer ReadRange(std::string_view header, uint64_t size);
};

} // namespace Server
