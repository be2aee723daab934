// The name cipher: turns a preference key into the store key of its obfuscated entry (DES-CBC, Base64).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tovaro {

class Crypt {
public:
    // Deterministic, so the same key always finds its entry. Uses the build setting cryptNameKey.
    static std::string Encrypt(std::string_view source);
    // Nothing when the input is not valid Base64; a wrong key or damaged cipher throws CryptoError.
    static std::optional<std::string> Decrypt(std::string_view encrypted);

    static std::string Encrypt(std::string_view source, const std::array<std::uint8_t, 8>& nameKey);
    static std::optional<std::string> Decrypt(std::string_view encrypted,
                                              const std::array<std::uint8_t, 8>& nameKey);
};

} // namespace Tovaro
