/*
 * Signs callback fields with HMAC-SHA256 and checks fields that arrive signed. Signed and
 * CheckCallback both take "sig" out and pass what is left through Canonical, so the two sides hash
 * the same text. Sign turns that text into hex and Verify compares it with the hex received.
 * CheckCallback stops at the first check that fails and returns its reason.
 */
#include "server/adnet/Signature.h"

#include "common/Hex.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <span>

namespace Server::Signature {

std::string Sign(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length);
    // SHA-256 fills 32 of the buffer's bytes, so the text is 64 characters long.
    return Common::Hex::Encode(std::span<const std::uint8_t>(digest, length), Common::Hex::Case::Lower);
}

bool Verify(std::string_view key, std::string_view message, std::string_view signature) {
    const std::string expected = Sign(key, message);
    // CRYPTO_memcmp reads expected.size() bytes from both sides, so a shorter signature must be
    // turned away before it.
    if (signature.size() != expected.size())
        return false;
    std::string given(signature);
    std::transform(given.begin(), given.end(), given.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    // A comparison that stops at the first difference would tell a forger how many digits were right.
    return CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

std::string Canonical(const std::map<std::string, std::string>& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        if (!text.empty())
            text += '&';
        text += name + "=" + value;
    }
    return text;
}

std::map<std::string, std::string> Signed(std::string_view key, std::map<std::string, std::string> fields,
                                          int64_t nowMs) {
    // CheckCallback leaves "sig" out of the text, so an old one must not be signed here as a
    // field.
    fields.erase("sig");
    // The time goes in before signing, so the signature covers it.
    fields["ts"] = std::to_string(nowMs / 1000);
    fields["sig"] = Sign(key, Canonical(fields));
    return fields;
}

std::string CheckCallback(std::string_view key, const std::map<std::string, std::string>& fields,
                          int64_t nowMs) {
    auto sig = fields.find("sig");
    auto ts = fields.find("ts");
    if (sig == fields.end() || ts == fields.end())
        return "the callback is not signed (ts and sig are required)";
    std::map<std::string, std::string> signedFields = fields;
    signedFields.erase("sig");
    if (!Verify(key, Canonical(signedFields), sig->second))
        return "the signature does not match";
    const std::string& t = ts->second;
    // At most 12 digits, so std::stoll below can neither overflow nor meet a sign or a space.
    if (t.empty() || t.size() > 12 ||
        !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return "ts is not a time in seconds";
    const int64_t seconds = std::stoll(t);
    // Both ends count as inside: at second 10000, the values 9700 to 10300 pass.
    if (seconds < nowMs / 1000 - kWindowSeconds || seconds > nowMs / 1000 + kWindowSeconds)
        return "the callback's time is outside the " + std::to_string(kWindowSeconds) + " s window";
    return {};
}

} // namespace Server::Signature
