/*
 * Builds the replies that routes return, each factory setting the status, body and, where it is
 * not JSON, the content type. Header fields go through one check for line breaks and NUL before
 * they are stored.
 */
#include "server/http/Reply.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Server {

namespace {

void RefuseBreaks(const std::string& text) {
    // The length 3 is needed: without it the string would end at the NUL and the set would hold
    // only CR and LF.
    if (text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        throw std::logic_error("a header field may not hold CR, LF or NUL");
}

} // namespace

Reply Reply::Json(int status, const nlohmann::json& body) {
    Reply reply;
    reply.status = status;
    // With the replace handler, invalid UTF-8 in a string is written as U+FFFD; the default
    // handler would throw.
    reply.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return reply;
}

Reply Reply::Error(int status, const std::string& error) {
    return Json(status, nlohmann::json{{"success", false}, {"error", error}});
}

Reply Reply::Html(int status, std::string page) {
    Reply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(page);
    return reply;
}

Reply Reply::Bytes(int status, std::string contentType, std::string bytes) {
    Reply reply;
    reply.status = status;
    reply.contentType = std::move(contentType);
    reply.body = std::move(bytes);
    return reply;
}

Reply& Reply::SetHeader(std::string name, std::string value) {
    // Both checks come before the change, so a throw leaves the header fields as they were.
    RefuseBreaks(name);
    RefuseBreaks(value);
    headers.Set(std::move(name), std::move(value));
    return *this;
}

Reply& Reply::AddHeader(std::string name, std::string value) {
    RefuseBreaks(name);
    RefuseBreaks(value);
    headers.Add(std::move(name), std::move(value));
    return *this;
}

nlohmann::json Reply::JsonBody() const {
    return nlohmann::json::parse(body, nullptr, false);
}

} // namespace Server
