/*
 * Holds one random sign-in token for the life of the object and a table of browser sessions made
 * from it. WriteTokenFile publishes the token, SignIn trades it for a session id and CSRF token,
 * and ForPage and ForChange judge later requests by the bearer header or by the session the cookie
 * names. The session table is shared between threads, so each access takes the mutex; the token is
 * set in the constructor and not changed afterwards.
 */
#include "server/operator/OperatorGate.h"

#include "common/DataHome.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace Server {

namespace {

// Bounds the memory that repeated sign-ins can take.
constexpr size_t kMaxSessions = 64;

// Gives two hex digits per byte, so 32 bytes become 64 characters. Throws when the generator
// fails, as the buffer would otherwise still hold its zeros.
std::string RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes for the operator's token");
    std::string hex;
    for (char c : raw) {
        // A plain char may be signed, and a negative value shifted right would index before the
        // start of the digits.
        const auto b = static_cast<unsigned char>(c);
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    return hex;
}

// Empty strings never match, not even each other, so a missing token or CSRF field is a refusal.
// The lengths are compared first, as CRYPTO_memcmp needs equal sizes.
bool SameSecret(std::string_view a, std::string_view b) {
    return a.size() == b.size() && !a.empty() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

OperatorGate::OperatorGate() : token(RandomHex(32)) {}

std::filesystem::path OperatorGate::DefaultTokenFile(uint16_t port) {
    return Common::DataHome() / ("operator-token-" + std::to_string(port));
}

Common::Result<void> OperatorGate::WriteTokenFile(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // O_NOFOLLOW: a link planted there must not send the token into another file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Common::Error{"cannot write the operator token file '" + file.string() +
                             "': " + std::strerror(errno)};
    // An older file keeps its mode through O_CREAT: set it again before the token goes in.
    bool ok = ::fchmod(fd, 0600) == 0;
    const std::string text = token + "\n";
    // A short write counts as a failure too: half a token would let nobody sign in.
    ok = ok && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // fsync stands first so that it runs even after an earlier failure; the result still stays
    // false then.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok)
        return Common::Error{"cannot write the operator token file '" + file.string() + "'"};
    // Remembered only after full success, so TokenFile() is empty until a file really holds the
    // token.
    tokenFile = file;
    return {};
}

std::optional<OperatorGate::Session> OperatorGate::SignIn(std::string_view given) {
    if (!SameSecret(given, token))
        return std::nullopt;
    Session session{RandomHex(32), RandomHex(32)};
    // The steady clock keeps a session's twelve hours unaffected by changes to the system time.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(mutex);
    // Expired sessions are cleared out only at a sign-in; SessionOf therefore checks the expiry
    // itself.
    std::erase_if(sessions, [&](const auto& held) { return held.second.expires <= now; });
    // The map is ordered by random id, so at 64 live sessions the one dropped is arbitrary, not
    // the oldest.
    if (sessions.size() >= kMaxSessions)
        sessions.erase(sessions.begin());
    sessions[session.id] = {session.csrf, now + kSessionLife};
    return session;
}

void OperatorGate::SignOut(const Request& request) {
    if (auto id = request.Cookie(kCookie)) {
        std::lock_guard lock(mutex);
        sessions.erase(*id);
    }
}

std::optional<OperatorGate::Session> OperatorGate::SessionOf(const Request& request) const {
    auto id = request.Cookie(kCookie);
    if (!id)
        return std::nullopt;
    std::lock_guard lock(mutex);
    auto held = sessions.find(*id);
    if (held == sessions.end() || held->second.expires <= std::chrono::steady_clock::now())
        return std::nullopt;
    // A copy, so the caller can use it after the lock is gone. Looking a session up does not
    // extend its life.
    return Session{held->first, held->second.csrf};
}

std::string OperatorGate::Cookie(const Session& session) {
    // kSessionLife is given in seconds here, 12 hours being 43200, so browser and server let the
    // session end together.
    return std::string(kCookie) + "=" + session.id + "; Path=/operator; HttpOnly; SameSite=Strict; Max-Age=" +
           std::to_string(std::chrono::seconds(kSessionLife).count());
}

std::string OperatorGate::ClearedCookie() {
    return std::string(kCookie) + "=; Path=/operator; HttpOnly; SameSite=Strict; Max-Age=0";
}

bool OperatorGate::BearerMatches(const Request& request) const {
    auto header = request.Header("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    return header && header->starts_with(kBearer) && SameSecret(header->substr(kBearer.size()), token);
}

bool OperatorGate::CrossSite(const Request& request) {
    auto origin = request.Header("Origin");
    if (!origin)
        return false;
    auto host = request.Header("Host");
    return !host || *origin != "http://" + std::string(*host);
}

OperatorGate::Verdict OperatorGate::ForPage(const Request& request) const {
    if (BearerMatches(request) || SessionOf(request))
        return Verdict::Allowed;
    return Verdict::SignInFirst;
}

OperatorGate::Verdict OperatorGate::ForChange(const Request& request, std::string_view csrf) const {
    // Checked before the bearer token, so even a right token does not excuse a foreign Origin.
    if (CrossSite(request))
        return Verdict::Forbidden;
    if (BearerMatches(request))
        return Verdict::Allowed;
    auto session = SessionOf(request);
    if (!session || !SameSecret(csrf, session->csrf))
        return Verdict::Forbidden;
    return Verdict::Allowed;
}

} // namespace Server
