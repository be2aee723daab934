// One HTTP reply of a route: a status, a typed body (a JSON object, an HTML page or bytes) and the header
// fields the route sets.
#pragma once

#include "server/http/Headers.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Server {

class Reply {
public:
    int status = 200;
    std::string contentType = "application/json; charset=utf-8";
    std::string body = "{}";
    // Set by the route (Set-Cookie, Content-Security-Policy, Cache-Control, Location, ETag...); the front
    // adds its own Server, Content-Length and, unless the route set one, Cache-Control: no-store.
    Headers headers;
    // When above 0 the body is written at about this many bytes a second, in small slices: the slow
    // delivery of a download for demos and tests (the server's --pack-bytes-per-second).
    uint64_t paceBytesPerSecond = 0;

    static Reply Ok(const nlohmann::json& body) { return Json(200, body); }
    static Reply Json(int status, const nlohmann::json& body);
    // {"success": false, "error": error}
    static Reply Error(int status, const std::string& error);
    // The page as it is: build it with HtmlTemplate, which escapes every inserted value.
    static Reply Html(int status, std::string page);
    static Reply Bytes(int status, std::string contentType, std::string bytes);

    // Throws std::logic_error on a CR, LF or NUL in the name or value, so no value can add fields of its own.
    Reply& SetHeader(std::string name, std::string value);
    Reply& AddHeader(std::string name, std::string value);

    // The body as JSON (tests and tools); a discarded value when it is not JSON.
    nlohmann::json JsonBody() const;

    // What the access log may show of the request, filled by the router: the path with each personal
    // segment written as its {name}, and the checked parameters, a personal one without its value.
    std::string loggedPath;
    std::vector<std::pair<std::string, std::optional<std::string>>> loggedParams;
};

} // namespace Server
