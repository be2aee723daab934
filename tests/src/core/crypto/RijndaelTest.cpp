/*
 * Checks the Rijndael class against fixed single-block vectors and against libmcrypt, then checks
 * ValueCipher by taking its stored text apart and building one by hand. Hex supplies the vectors
 * as bytes, and McryptCbc gives the second result that the CBC and value cipher comparisons rest
 * on. Blocks and CBC buffers are changed in place, so a round trip decrypts the very buffer that
 * was just encrypted. Wrong key, block and data sizes are expected to throw.
 */
#include "src/core/crypto/Rijndael.h"

#include "src/core/ValueCipher.h"
#include "src/core/crypto/Base64.h"
#include "src/core/crypto/OpenSsl.h"

#include <gtest/gtest.h>
#include <mcrypt.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Reads two digits per byte. An odd last digit is dropped by the loop bound, so "abc" gives the
// one byte 0xab, and an empty string gives no bytes.
std::vector<std::uint8_t> Hex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// libmcrypt's rijndael-256 in CBC over whole blocks: an implementation written independently of ours.
std::vector<std::uint8_t> McryptCbc(bool encrypt, std::vector<std::uint8_t> key, std::vector<std::uint8_t> iv,
                                    std::vector<std::uint8_t> data) {
    // The parameters are copies because libmcrypt takes non-const pointers and transforms the data
    // in place; callers go on using their own key, vector and text.
    MCRYPT td =
        mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
    if (td == MCRYPT_FAILED)
        throw std::runtime_error("libmcrypt has no rijndael-256");
    if (mcrypt_generic_init(td, key.data(), static_cast<int>(key.size()), iv.data()) < 0)
        throw std::runtime_error("libmcrypt init failed");
    // No padding is added here, so the data must already be a multiple of 32 bytes.
    int rc = encrypt ? mcrypt_generic(td, data.data(), static_cast<int>(data.size()))
                     : mdecrypt_generic(td, data.data(), static_cast<int>(data.size()));
    // The result is checked after the handle is released, so a failed run does not leave the
    // module open.
    mcrypt_generic_deinit(td);
    mcrypt_module_close(td);
    if (rc != 0)
        throw std::runtime_error("libmcrypt failed");
    return data;
}

} // namespace

// FIPS-197 appendix C: the same rounds and key schedule with the AES block check the shared machinery.
TEST(Rijndael, PublishedAesVectorsThroughTheGenericBlock) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
         "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
    };
    for (const auto& c : cases) {
        auto key = Hex(c.key);
        // The block stays at 16 bytes while the key length follows the vector: 16, 24, then 32
        // bytes.
        Tovaro::Rijndael cipher(key, 16);
        auto block = Hex(c.plain);
        cipher.EncryptBlock(block);
        EXPECT_EQ(block, Hex(c.cipher)) << c.key;
        cipher.DecryptBlock(block);
        EXPECT_EQ(block, Hex(c.plain)) << c.key;
    }
}

// Single-block fixtures for the 256-bit block and key, computed once with libmcrypt's rijndael-256 (ECB).
TEST(Rijndael, Block256KnownAnswers) {
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "623d2bd4ca3796dc3d02ecf2f37fb637fd3da58509cebb67ab9265b04db51e7d"},
        {"0000000000000000000000000000000000000000000000000000000000000000",
         "0000000000000000000000000000000000000000000000000000000000000000",
         "c6227e7740b7e53b5cb77865278eab0726f62366d9aabad908936123a1fc8af3"},
    };
    for (const auto& c : cases) {
        Tovaro::Rijndael cipher(Hex(c.key), 32);
        auto block = Hex(c.plain);
        cipher.EncryptBlock(block);
        EXPECT_EQ(block, Hex(c.cipher)) << c.key;
        cipher.DecryptBlock(block);
        EXPECT_EQ(block, Hex(c.plain)) << c.key;
    }
}

TEST(Rijndael, Block256MatchesLibmcryptOnRandomKeysVectorsAndLengths) {
    // The fixed seed repeats only the block counts; keys, vectors and texts come from RandomBytes.
    std::mt19937 rng(20261222);
    for (int round = 0; round < 200; ++round) {
        auto key = Tovaro::OpenSsl::RandomBytes(32);
        auto iv = Tovaro::OpenSsl::RandomBytes(32);
        // Gives 1 to 12 whole blocks, 32 to 384 bytes, and never an empty buffer.
        const size_t blocks = 1 + rng() % 12;
        auto plain = Tovaro::OpenSsl::RandomBytes(blocks * 32);
        auto expected = McryptCbc(true, key, iv, plain);
        auto ours = plain;
        Tovaro::Rijndael cipher(key, 32);
        cipher.CbcEncrypt(ours, iv);
        ASSERT_EQ(ours, expected) << "round " << round << ", " << blocks << " blocks";
        // Uses the same iv object again, so a CbcEncrypt that changed the caller's vector would
        // show up here as a wrong first block.
        cipher.CbcDecrypt(ours, iv);
        ASSERT_EQ(ours, plain) << "round " << round;
        ASSERT_EQ(McryptCbc(false, key, iv, expected), plain) << "round " << round;
    }
}

TEST(Rijndael, RejectsWrongSizes) {
    std::vector<std::uint8_t> key(20);
    EXPECT_THROW(Tovaro::Rijndael(key, 32), std::invalid_argument);
    std::vector<std::uint8_t> good(32);
    EXPECT_THROW(Tovaro::Rijndael(good, 12), std::invalid_argument);
    Tovaro::Rijndael cipher(good, 32);
    // 40 bytes are one whole block and 8 bytes over, which CBC without padding cannot take.
    std::vector<std::uint8_t> partial(40), iv(32);
    EXPECT_THROW(cipher.CbcEncrypt(partial, iv), std::invalid_argument);
}

namespace {
// Longer than the 64-byte block of HMAC-SHA1, so the key derivation hashes it down first.
const std::string kPassPhrase(132, 'k');
}

// The whole value cipher against libmcrypt for the block cipher: both directions, several lengths.
TEST(Rijndael, ValueCipherTextsAgreeWithLibmcryptBothWays) {
    // The lengths are 0, 3, 32 and 10 bytes; 0 and 32 are the ones that need a full block of
    // padding.
    for (std::string plain :
         {std::string(""), std::string("150"), std::string(32, 'a'), std::string("Ol\xC3\xA1 mundo")}) {
        auto stored = *Tovaro::Base64::Decode(Tovaro::ValueCipher::Encrypt(plain, kPassPhrase));
        // The stored bytes are a 32-byte salt, a 32-byte vector and then the ciphertext.
        std::vector<std::uint8_t> salt(stored.begin(), stored.begin() + 32),
            iv(stored.begin() + 32, stored.begin() + 64), body(stored.begin() + 64, stored.end());
        auto key = Tovaro::OpenSsl::Pbkdf2HmacSha1(kPassPhrase, salt, 1000, 32);
        auto opened = McryptCbc(false, key, iv, body);
        ASSERT_FALSE(opened.empty());
        // The last byte tells how many bytes of padding to cut: "150" fills its block with 29
        // bytes of value 29, and 32 - 29 leaves 3. The check for an empty result above must come
        // first, as back() needs an element.
        opened.resize(opened.size() - opened.back());
        EXPECT_EQ(std::string(opened.begin(), opened.end()), plain);

        std::vector<std::uint8_t> padded(plain.begin(), plain.end());
        // Ranges from 1 to 32 and is never 0: 10 bytes get 22, while 32 bytes get another 32, so
        // the reader can count on a last padding byte.
        const size_t pad = 32 - plain.size() % 32;
        padded.insert(padded.end(), pad, static_cast<std::uint8_t>(pad));
        auto sealed = McryptCbc(true, key, iv, padded);
        std::vector<std::uint8_t> all = salt;
        all.insert(all.end(), iv.begin(), iv.end());
        all.insert(all.end(), sealed.begin(), sealed.end());
        EXPECT_EQ(Tovaro::ValueCipher::Decrypt(Tovaro::Base64::Encode(all), kPassPhrase), plain);
    }
}
