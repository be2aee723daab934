// Access to the OpenSSL 3 pieces the ciphers use: single DES (legacy provider), PBKDF2-HMAC-SHA1, MD5, random
// bytes, SHA-256.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace Tovaro::OpenSsl {

// DES-CBC with PKCS#7 padding; throws CryptoError (also when the legacy provider cannot be loaded).
std::vector<std::uint8_t> DesCbc(bool encrypt, std::span<const std::uint8_t> key,
                                 std::span<const std::uint8_t> iv, std::span<const std::uint8_t> data);

// True when DES is one of the weak or semi-weak keys that .NET's DES refuses.
bool IsWeakDesKey(std::span<const std::uint8_t> key);

std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                         int iterations, size_t length);

std::vector<std::uint8_t> Md5(std::span<const std::uint8_t> data);
// SHA-256 of a file's content, read in blocks; throws CryptoError when it cannot be read.
std::vector<std::uint8_t> Sha256File(const std::filesystem::path& file);

// Cryptographically strong random bytes; throws CryptoError if the source fails.
std::vector<std::uint8_t> RandomBytes(size_t count);

} // namespace Tovaro::OpenSsl
