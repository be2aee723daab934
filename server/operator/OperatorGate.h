// Who may use the operator listener: whoever can read the sign-in token the server writes at start to a
// file only its owner may read. A browser signs in with it once and then holds a session in an HttpOnly,
// SameSite=Strict cookie, and every change it asks for carries the session's CSRF token; a tool on this
// machine may send the token itself in an Authorization header instead, which no browser adds on its own.
#pragma once

#include "common/Result.h"
#include "server/http/Request.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace Server {

class OperatorGate {
public:
    static constexpr const char* kCookie = "tovaro_operator";
    static constexpr std::chrono::hours kSessionLife{12};

    OperatorGate(); // draws the sign-in token
    // Writes the token to the file, replacing it, with mode 0600; a symbolic link there is refused.
    Common::Result<void> WriteTokenFile(const std::filesystem::path& file);
    const std::filesystem::path& TokenFile() const { return tokenFile; }
    // The file a server on this port writes when none is named: in the data home, one per port, so a tool
    // that knows the port finds it.
    static std::filesystem::path DefaultTokenFile(uint16_t port);

    struct Session {
        std::string id, csrf;
    };
    // A new session for the right token (compared in constant time), else nothing.
    std::optional<Session> SignIn(std::string_view token);
    void SignOut(const Request& request);
    // The session the request's cookie names, while it lives.
    std::optional<Session> SessionOf(const Request& request) const;
    // The Set-Cookie value of a session, and of its end.
    static std::string Cookie(const Session& session);
    static std::string ClearedCookie();

    enum class Verdict { Allowed, SignInFirst, Forbidden };
    // A page: a session or the token in the Authorization header.
    Verdict ForPage(const Request& request) const;
    // A change: the token in the header, or a session whose CSRF token the form carries, from no other site.
    Verdict ForChange(const Request& request, std::string_view csrf) const;
    // A form from a page of another site carries that site's Origin.
    static bool CrossSite(const Request& request);

    // The token itself, for tests that sign in as the operator would after reading the file.
    const std::string& TokenForTests() const { return token; }

private:
    bool BearerMatches(const Request& request) const;

    std::string token;
    std::filesystem::path tokenFile;
    mutable std::mutex mutex;
    struct Held {
        std::string csrf;
        std::chrono::steady_clock::time_point expires;
    };
    mutable std::map<std::string, Held, std::less<>> sessions;
};

} // namespace Server
