// HMAC-SHA256 signatures of callbacks between the ad networks, the offer providers and this server: the
// text that is signed, the hex digest and a comparison that takes the same time whatever matches.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Server::Signature {

// Lower-case hex of HMAC-SHA256(key, message).
std::string Sign(std::string_view key, std::string_view message);
// True when `signature` (hex, either case) is the signature of the message.
bool Verify(std::string_view key, std::string_view message, std::string_view signature);
// "name=value&name=value" in name order: both sides sign the same text whatever order a query had.
std::string Canonical(const std::map<std::string, std::string>& fields);

// How far a callback's "ts" (seconds since 1970) may lie from the server's clock.
inline constexpr int64_t kWindowSeconds = 300;
// The fields with "ts" set to the time and "sig" to the signature of all the others.
std::map<std::string, std::string> Signed(std::string_view key, std::map<std::string, std::string> fields,
                                          int64_t nowMs);
// Empty when the fields carry a valid "sig" over all the others and a "ts" inside the window; else why not.
std::string CheckCallback(std::string_view key, const std::map<std::string, std::string>& fields,
                          int64_t nowMs);

} // namespace Server::Signature
