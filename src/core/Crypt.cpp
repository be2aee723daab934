/*
 * Turns text into a Base64 string through a keyed DES-CBC step, and back again. The overloads that
 * take no key read it from the build settings and forward to the keyed ones, which do the work.
 * Both directions work in ASCII bytes, so only 7-bit text comes back exactly as it went in.
 */
#include "src/core/Crypt.h"

#include "engine/record/NrbfText.h"
#include "src/core/BuildSettings.h"
#include "src/core/crypto/Base64.h"
#include "src/core/crypto/OpenSsl.h"

#include <vector>

namespace Tovaro {

namespace {

// ASCII as .NET encodes it: every character beyond 7 bits (and every invalid byte) becomes "?".
std::vector<std::uint8_t> ToAscii(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size());
    // One "?" stands for a whole character, not for each of its bytes: "é" is two bytes in UTF-8
    // and gives a single "?".
    Engine::Nrbf::DecodeUtf8(
        text, [&](char32_t cp) { out.push_back(cp < 0x80 ? static_cast<std::uint8_t>(cp) : '?'); });
    return out;
}

} // namespace

std::string Crypt::Encrypt(std::string_view source) {
    // Names enciphered under one cryptNameKey are not found again under another.
    return Encrypt(source, BuildSettings::Instance().cryptNameKey);
}

std::optional<std::string> Crypt::Decrypt(std::string_view encrypted) {
    return Decrypt(encrypted, BuildSettings::Instance().cryptNameKey);
}

std::string Crypt::Encrypt(std::string_view source, const std::array<std::uint8_t, 8>& nameKey) {
    auto plain = ToAscii(source);
    auto cipher = OpenSsl::DesCbc(true, nameKey, nameKey, plain);
    return Base64::Encode(cipher);
}

std::optional<std::string> Crypt::Decrypt(std::string_view encrypted,
                                          const std::array<std::uint8_t, 8>& nameKey) {
    // Bad Base64 ends here, before the cipher runs, so an empty optional never stands for a cipher
    // failure.
    auto bytes = Base64::Decode(encrypted);
    if (!bytes)
        return std::nullopt;
    auto plain = OpenSsl::DesCbc(false, nameKey, nameKey, *bytes);
    std::string out;
    out.reserve(plain.size());
    for (auto b : plain)
        out.push_back(b < 0x80 ? static_cast<char>(b) : '?');
    return out;
}

} // namespace Tovaro
