/*
 * Turns a text and a pass phrase into a self-contained Base64 string and back. Both directions get
 * their key from one process-wide cache that a mutex guards. Encryption builds salt, vector and
 * padded text in a single buffer and encrypts the tail in place; decryption cuts that layout
 * apart, derives the same key from the stored salt and checks the padding before it returns
 * anything. The overloads without a pass phrase forward to the others with the one from the build
 * settings.
 */
#include "src/core/ValueCipher.h"

#include "engine/record/NrbfText.h"
#include "src/core/BuildSettings.h"
#include "src/core/crypto/Base64.h"
#include "src/core/crypto/CryptoError.h"
#include "src/core/crypto/OpenSsl.h"
#include "src/core/crypto/Rijndael.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <list>
#include <mutex>
#include <vector>

namespace Tovaro {

namespace {

// The balance is read every frame by the HUD; remembering the keys of recently seen salts spares a PBKDF2
// run (a thousand HMAC rounds) per read. Keyed by pass phrase and salt, so it never changes a result.
class KeyCache {
public:
    std::vector<std::uint8_t> Derive(std::string_view passPhrase, std::span<const std::uint8_t> salt) {
        // Pass phrase and salt are joined without a separator. That stays unambiguous because both
        // callers pass a 32-byte salt; salts of varying length could make two different pairs
        // share an entry.
        std::string id(passPhrase);
        id.append(reinterpret_cast<const char*>(salt.data()), salt.size());
        // The lock is held through the derivation as well, so a miss on one thread makes the
        // others wait.
        std::lock_guard lock(mutex);
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->first == id) {
                // Moves the hit to the front without copying it, which keeps the list in order of
                // last use; pop_back below therefore drops the entry unused for longest.
                entries.splice(entries.begin(), entries, it);
                return it->second;
            }
        auto key = OpenSsl::Pbkdf2HmacSha1(passPhrase, salt, ValueCipher::kIterations, 32);
        entries.emplace_front(std::move(id), key);
        if (entries.size() > kCapacity)
            entries.pop_back();
        return key;
    }

private:
    static constexpr size_t kCapacity = 32;
    std::mutex mutex;
    std::list<std::pair<std::string, std::vector<std::uint8_t>>> entries;
};

KeyCache& Cache() {
    static KeyCache cache;
    return cache;
}

} // namespace

std::string ValueCipher::Encrypt(std::string_view plainText) {
    return Encrypt(plainText, BuildSettings::Instance().crypyKey);
}

std::string ValueCipher::Decrypt(std::string_view cipherText) {
    return Decrypt(cipherText, BuildSettings::Instance().crypyKey);
}

std::string ValueCipher::Encrypt(std::string_view plainText, std::string_view passPhrase) {
    auto salt = OpenSsl::RandomBytes(kBlock);
    auto iv = OpenSsl::RandomBytes(kBlock);
    auto key = Cache().Derive(passPhrase, salt);
    // Ranges from 1 to 32: a 5-byte text gets 27 bytes, and a 32-byte or empty one a full block of
    // 32. There is thus always a last byte that tells Decrypt how much to remove.
    const size_t pad = kBlock - plainText.size() % kBlock;
    std::vector<std::uint8_t> out;
    out.reserve(2 * kBlock + plainText.size() + pad);
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), plainText.begin(), plainText.end());
    out.insert(out.end(), pad, static_cast<std::uint8_t>(pad));
    Rijndael cipher(key, kBlock);
    // Skips the first 64 bytes: salt and vector stay unencrypted because Decrypt needs them before
    // it can start.
    cipher.CbcEncrypt(std::span(out).subspan(2 * kBlock), iv);
    return Base64::Encode(out);
}

std::string ValueCipher::Decrypt(std::string_view cipherText, std::string_view passPhrase) {
    auto bytes = Base64::Decode(cipherText);
    if (!bytes)
        throw CryptoError("The input is not a valid Base-64 string");
    // The minimum is 96 bytes, since even an empty text was padded to one block. This also
    // guarantees that data.back() below has a byte to read.
    if (bytes->size() < 3 * kBlock || (bytes->size() - 2 * kBlock) % kBlock != 0)
        throw CryptoError("Length of the data to decrypt is invalid (" + std::to_string(bytes->size()) +
                          " bytes; expected salt, vector and whole 32-byte blocks)");
    std::span<const std::uint8_t> all(*bytes);
    auto key = Cache().Derive(passPhrase, all.subspan(0, kBlock));
    std::vector<std::uint8_t> iv(all.begin() + kBlock, all.begin() + 2 * kBlock);
    std::vector<std::uint8_t> data(all.begin() + 2 * kBlock, all.end());
    Rijndael cipher(key, kBlock);
    cipher.CbcDecrypt(data, iv);
    const std::uint8_t pad = data.back();
    bool valid = pad >= 1 && pad <= kBlock;
    // Every padding byte must equal the count. The index cannot run below zero, as pad is at most
    // 32 and data holds at least 32 bytes.
    for (size_t i = 0; valid && i < pad; ++i)
        valid = data[data.size() - 1 - i] == pad;
    if (!valid)
        throw CryptoError(
            "Padding is invalid and cannot be removed (wrong pass phrase or damaged cipher text)");
    data.resize(data.size() - pad);
    return Engine::Nrbf::SanitizeUtf8(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

} // namespace Tovaro
