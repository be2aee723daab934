// The value cipher of obfuscated preference entries: PBKDF2-HMAC-SHA1 key from the pass phrase and a fresh
// salt, Rijndael with a 256-bit block in CBC, stored as Base64 of salt + vector + cipher.
#pragma once

#include <string>
#include <string_view>

namespace Tovaro {

class ValueCipher {
public:
    static constexpr int kIterations = 1000;
    static constexpr size_t kBlock = 32;

    // Uses the build setting crypyKey as the pass phrase.
    static std::string Encrypt(std::string_view plainText);
    // Throws CryptoError on damaged Base64, a short text, a wrong pass phrase or bad padding.
    static std::string Decrypt(std::string_view cipherText);

    static std::string Encrypt(std::string_view plainText, std::string_view passPhrase);
    static std::string Decrypt(std::string_view cipherText, std::string_view passPhrase);
};

} // namespace Tovaro
