/*
 * Issues single-use confirmation tokens and redeems them against the account_tokens table. The
 * table holds a token's SHA-256 and not the token, so Redeem hashes what it is given and looks
 * that up. No transaction is opened here: the caller must run Redeem inside one, so that the
 * lookup, the used mark and the registration's change stand or fall together.
 */
#include "server/account/ConfirmationTokens.h"

#include "common/Hex.h"
#include "server/account/Registrations.h"
#include "server/packs/PackDigest.h"

#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace Server::ConfirmationTokens {

namespace {

// Accepts just the form NewToken makes, 16 bytes as 32 lower-case hex digits, so other text is
// turned away before it costs a query.
bool WellFormed(const std::string& token) {
    if (token.size() != 32)
        return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

} // namespace

std::string NewToken() {
    std::array<std::uint8_t, 16> bytes{};
    // Going on after a failure could hand out the zeroed buffer as a token, the same one each
    // time.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("no random bytes for a confirmation token");
    return Common::Hex::Encode(bytes, Common::Hex::Case::Lower);
}

void Store(SqlConnection& conn, const std::string& token, const std::string& device, const std::string& email,
           int64_t nowMs, int64_t expiresAtMs) {
    conn.Exec("INSERT INTO account_tokens (token_hash, device_id, email, created_at, expires_at) "
              "VALUES ($1, $2, $3, $4, $5)",
              {PackDigest::Sha256Hex(token), device, email, nowMs, expiresAtMs});
}

Redeemed Redeem(SqlConnection& conn, const std::string& token, int64_t nowMs) {
    if (!WellFormed(token))
        return {};
    const std::string hash = PackDigest::Sha256Hex(token);
    // The ForUpdate suffix asks for a row lock, so that of two requests with one token the second
    // finds it used.
    SqlRows rows = conn.Query("SELECT device_id, email, expires_at, used_at, revoked_at FROM account_tokens "
                              "WHERE token_hash = $1" +
                                  conn.ForUpdate(),
                              {hash});
    if (rows.empty())
        return {};
    const SqlRow& row = rows[0];
    const std::string device = row.Text(0), email = row.Text(1);
    // The order decides the answer when several states hold: a used token reports Used even after
    // its time has run out.
    if (!row.IsNull(3))
        return {Outcome::Used, email};
    if (!row.IsNull(4))
        return {Outcome::Superseded, email};
    // The expiry moment itself is too late: with expires_at 1000, a token passes at 999 and is
    // expired at 1000.
    if (row.Int(2) <= nowMs)
        return {Outcome::Expired, email};
    // Marked before Confirm and whatever it returns, so a token whose address was replaced is
    // spent as well.
    conn.Exec("UPDATE account_tokens SET used_at = $2 WHERE token_hash = $1", {hash, nowMs});
    if (Registrations::Confirm(conn, device, email, nowMs))
        return {Outcome::Confirmed, email};
    // Confirm changed nothing, so the current registration tells an address that was already
    // confirmed from one replaced since the mail.
    auto current = Registrations::Get(conn, device);
    if (current && current->email == email && current->confirmedAtMs)
        return {Outcome::AlreadyConfirmed, email};
    return {Outcome::Superseded, email};
}

void RevokeOtherAddresses(SqlConnection& conn, const std::string& device, const std::string& email,
                          int64_t nowMs) {
    // Used tokens and earlier revocation times are left alone. Tokens for the given address stay
    // valid, so an older mail to it still works until it expires.
    conn.Exec("UPDATE account_tokens SET revoked_at = $3 "
              "WHERE device_id = $1 AND email <> $2 AND used_at IS NULL AND revoked_at IS NULL",
              {device, email, nowMs});
}

} // namespace Server::ConfirmationTokens
