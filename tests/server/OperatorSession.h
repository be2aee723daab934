// An operator's browser session on the operator listener, spoken in raw HTTP: the token read from the file
// the server wrote, the sign-in, the session cookie and the CSRF token the pages carry.
#pragma once

#include "tests/server/HttpTestClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace ServerTest {

inline std::string ReadOperatorToken(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string token;
    std::getline(in, token);
    return token;
}

using HttpReply = boost::beast::http::response<boost::beast::http::string_body>;

class OperatorSession {
public:
    OperatorSession(uint16_t port) : port(port) {}

    // Signs in with the token; false when the server refused it.
    bool SignIn(const std::string& token) {
        auto reply = Post("/operator/signin", "token=" + token, /*withSession=*/false);
        if (!reply || reply->result_int() != 303)
            return false;
        std::string setCookie(reply->at(boost::beast::http::field::set_cookie));
        cookie = setCookie.substr(0, setCookie.find(';'));
        auto home = Get("/operator");
        if (!home || home->result_int() != 200)
            return false;
        csrf = CsrfOf(home->body());
        return !csrf.empty();
    }

    std::optional<HttpReply> Get(const std::string& target, const std::string& extra = "") const {
        return ParseReply(Raw(port, "GET " + target + " HTTP/1.1\r\nHost: " + Host() + "\r\n" + CookieLine() +
                                        extra + "Connection: close\r\n\r\n"));
    }
    // A form as the page sends it: the session's cookie, and its CSRF token appended unless withCsrf is
    // false.
    std::optional<HttpReply> Post(const std::string& path, std::string form, bool withSession = true,
                                  bool withCsrf = true, const std::string& extra = "") const {
        if (withSession && withCsrf && !csrf.empty())
            form += (form.empty() ? "csrf=" : "&csrf=") + csrf;
        return ParseReply(
            Raw(port, "POST " + path + " HTTP/1.1\r\nHost: " + Host() +
                          "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                          std::to_string(form.size()) + "\r\n" + (withSession ? CookieLine() : "") + extra +
                          "Connection: close\r\n\r\n" + form));
    }

    static std::string CsrfOf(const std::string& page) {
        const std::string marker = "name=\"csrf\" value=\"";
        auto at = page.find(marker);
        if (at == std::string::npos)
            return "";
        at += marker.size();
        return page.substr(at, page.find('"', at) - at);
    }

    uint16_t port;
    std::string cookie, csrf;

private:
    std::string Host() const { return "127.0.0.1:" + std::to_string(port); }
    std::string CookieLine() const { return cookie.empty() ? "" : "Cookie: " + cookie + "\r\n"; }
};

} // namespace ServerTest
