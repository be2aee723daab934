/*
 * Finds a cookie in the request's header fields and builds simple GET and POST requests without a
 * socket.
 */
#include "server/http/Request.h"

namespace Server {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<std::string> Request::Cookie(std::string_view name) const {
    // Goes through the fields in order and returns the first match: for "sid" in 'a=1; sid="x"' it
    // skips "a", trims the next pair and returns x without its quotes. Names compare
    // case-sensitively, and a piece without '=' is passed over.
    for (std::string_view field : headers.All("Cookie")) {
        while (!field.empty()) {
            size_t semicolon = field.find(';');
            std::string_view pair = Trim(field.substr(0, semicolon));
            field = semicolon == std::string_view::npos ? std::string_view{} : field.substr(semicolon + 1);
            size_t eq = pair.find('=');
            if (eq == std::string_view::npos || Trim(pair.substr(0, eq)) != name)
                continue;
            std::string_view value = Trim(pair.substr(eq + 1));
            // The size test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return std::string(value);
        }
    }
    return std::nullopt;
}

Request Request::Get(std::string target) {
    Request request;
    request.target = std::move(target);
    return request;
}

Request Request::Post(std::string target, std::string contentType, std::string body) {
    Request request;
    request.method = Method::Post;
    request.methodText = "POST";
    request.target = std::move(target);
    request.headers.Set("Content-Type", std::move(contentType));
    // Read the size before the body is moved away on the next line.
    request.contentLength = body.size();
    request.body = std::move(body);
    return request;
}

} // namespace Server
