// The links that confirm an e-mail: 128 random bits each, single use, expiring, bound to the device and the
// address they were mailed to. Only a token's SHA-256 is stored, so a copy of the database confirms nothing.
#pragma once

#include "server/store/SqlConnection.h"

#include <cstdint>
#include <string>

namespace Server::ConfirmationTokens {

// 32 lower-case hex digits from OpenSSL's random source; throws std::runtime_error if it has none.
std::string NewToken();

void Store(SqlConnection& conn, const std::string& token, const std::string& device, const std::string& email,
           int64_t nowMs, int64_t expiresAtMs);

enum class Outcome {
    Confirmed,        // this link confirmed the address
    AlreadyConfirmed, // the address was confirmed before (by another link); the link is spent now
    Used,             // this link was opened before
    Expired,
    Superseded, // the device registered another address since
    Unknown,
};

struct Redeemed {
    Outcome outcome = Outcome::Unknown;
    std::string email; // the address the link was mailed to; empty for an unknown token
};

// Spends the token and confirms its address when it is still the device's current one.
Redeemed Redeem(SqlConnection& conn, const std::string& token, int64_t nowMs);

// Revokes the device's unspent links to every address but `email`.
void RevokeOtherAddresses(SqlConnection& conn, const std::string& device, const std::string& email,
                          int64_t nowMs);

} // namespace Server::ConfirmationTokens
