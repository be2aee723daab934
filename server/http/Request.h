// One HTTP request as the routes see it: method, target, header fields and body, apart from any socket.
#pragma once

#include "server/http/Headers.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Server {

enum class Method { Get, Post, Other };

struct Request {
    Method method = Method::Get;
    std::string methodText = "GET"; // as sent, for the access log and the 405 reply
    std::string target;             // path and query, still percent-encoded
    Headers headers;
    std::string body;
    // What the request said of its body. The front fills these from the header before it decides whether to
    // read the body at all, so a body a route does not take is refused without being read.
    std::optional<uint64_t> contentLength;
    bool chunked = false;
    std::string remote; // "address:port"

    std::optional<std::string_view> Header(std::string_view name) const { return headers.Get(name); }
    // The value of one cookie of the Cookie header fields, or nothing.
    std::optional<std::string> Cookie(std::string_view name) const;
    bool HasBody() const { return chunked || contentLength.value_or(0) > 0 || !body.empty(); }

    static Request Get(std::string target);
    static Request Post(std::string target, std::string contentType, std::string body);
};

} // namespace Server
