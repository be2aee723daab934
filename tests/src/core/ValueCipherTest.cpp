/*
 * Checks ValueCipher's stored form, which is Base64 over a 32-byte salt, a 32-byte vector and
 * cipher blocks of 32 bytes. Known answers test the key derivation alone, and round trips test
 * Encrypt and Decrypt together. Assemble builds the same form from the lower-level parts, so
 * Decrypt is also tested without relying on Encrypt.
 */
#include "src/core/ValueCipher.h"

#include "src/core/crypto/Base64.h"
#include "src/core/crypto/CryptoError.h"
#include "src/core/crypto/OpenSsl.h"
#include "src/core/crypto/Rijndael.h"

#include <gtest/gtest.h>

namespace {
const std::string kPass = "UdjFfQJeO47MI1wzkkpbocnKYEWYVIBoqnvd9xQrJO7Pke8GczHaNBcKt2JRmeR3eU1TtV730osZbLcRdP"
                          "ZNFsHXGMfw6oSo4vXHNd63LQEbHGRZndB2qCfQ6OGQ53meB8PG";

// Writes the high half of each byte first and keeps leading zeros, so 0x0c gives "0c".
std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}
// A stored text from fixed salt and vector, assembled from the parts (PBKDF2 key, Rijndael-256 CBC, PKCS#7)
// so the layout is checked independently and failures are the same on every run.
std::string Assemble(const std::string& plain) {
    std::vector<std::uint8_t> salt(32), iv(32);
    for (int i = 0; i < 32; ++i) {
        salt[i] = static_cast<std::uint8_t>(i);
        iv[i] = static_cast<std::uint8_t>(255 - i);
    }
    // The 1000 rounds and the 32-byte key length must match what Decrypt uses, or the assembled
    // text could not be read.
    auto key = Tovaro::OpenSsl::Pbkdf2HmacSha1(kPass, salt, 1000, 32);
    std::vector<std::uint8_t> data(plain.begin(), plain.end());
    // The padding is 1 to 32 bytes, each holding the padding length: "42" gets 30 bytes of value
    // 30, and a 32-byte text gets a whole extra block.
    const size_t pad = 32 - plain.size() % 32;
    data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
    // Encrypts data in place, so the padding must already have filled it up to whole blocks.
    Tovaro::Rijndael(key, 32).CbcEncrypt(data, iv);
    std::vector<std::uint8_t> all = salt;
    all.insert(all.end(), iv.begin(), iv.end());
    all.insert(all.end(), data.begin(), data.end());
    return Tovaro::Base64::Encode(all);
}
} // namespace

// RFC 6070 vectors, plus a 32-byte key at 1000 iterations from `openssl kdf`.
TEST(ValueCipher, Pbkdf2KnownAnswers) {
    const std::string salt = "salt";
    // The span only views the string's bytes, so salt must stay alive while s is used.
    auto s = std::span(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size());
    EXPECT_EQ(ToHex(Tovaro::OpenSsl::Pbkdf2HmacSha1("password", s, 1, 20)),
              "0c60c80f961f0e71f3a9b524af6012062fe037a6");
    EXPECT_EQ(ToHex(Tovaro::OpenSsl::Pbkdf2HmacSha1("password", s, 4096, 20)),
              "4b007901b765489abead49d926f721d065a429c1");
    EXPECT_EQ(ToHex(Tovaro::OpenSsl::Pbkdf2HmacSha1("password", s, 1000, 32)),
              "6e88be8bad7eae9d9e10aa061224034fed48d03fcbad968b56006784539d5214");
}

TEST(ValueCipher, RoundTripsAndLayout) {
    for (std::string plain :
         {std::string(""), std::string("150"), std::string(31, 'x'), std::string(32, 'y'),
          std::string("-2147483648"), std::string("Ol\xC3\xA1, p\xC3\xA9 \xF0\x9F\x98\x80")}) {
        auto stored = Tovaro::ValueCipher::Encrypt(plain, kPass);
        auto bytes = Tovaro::Base64::Decode(stored);
        ASSERT_TRUE(bytes) << plain;
        EXPECT_GE(bytes->size(), 96u) << plain;
        EXPECT_EQ((bytes->size() - 64) % 32, 0u) << plain;
        // The length counts bytes, not characters. 31 bytes fit in one block with 1 byte of
        // padding, while 32 bytes need two blocks, 64 bytes, because padding is added even to a
        // full block.
        EXPECT_EQ(bytes->size() - 64, (plain.size() / 32 + 1) * 32) << plain;
        EXPECT_EQ(Tovaro::ValueCipher::Decrypt(stored, kPass), plain);
    }
}

TEST(ValueCipher, SameValueTwiceGivesDifferentTexts) {
    auto a = Tovaro::ValueCipher::Encrypt("150", kPass);
    auto b = Tovaro::ValueCipher::Encrypt("150", kPass);
    EXPECT_NE(a, b);
    EXPECT_EQ(Tovaro::ValueCipher::Decrypt(a, kPass), "150");
    EXPECT_EQ(Tovaro::ValueCipher::Decrypt(b, kPass), "150");
}

TEST(ValueCipher, DecryptsATextAssembledFromItsParts) {
    EXPECT_EQ(Tovaro::ValueCipher::Decrypt(Assemble("42"), kPass), "42");
    // 40 bytes plus 24 of padding make two blocks, so the chaining from one block to the next is
    // tested too.
    EXPECT_EQ(Tovaro::ValueCipher::Decrypt(Assemble(std::string(40, 'z')), kPass), std::string(40, 'z'));
}

TEST(ValueCipher, BadInputThrows) {
    // A fixed salt matters for the wrong pass phrase: with a random one, the wrong key would now
    // and then produce valid padding and nothing would be thrown.
    auto good = Assemble("150");
    auto bytes = *Tovaro::Base64::Decode(good);
    // The whole text is 96 bytes. Cutting at 80 leaves half a cipher block, and cutting at 64
    // leaves only salt and vector.
    auto truncated = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 80);
    auto saltOnly = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 64);
    struct Case {
        const char* name;
        std::string text;
        std::string pass;
    };
    // The 96 bytes make 128 Base64 characters. Dropping one leaves 127, not a multiple of four,
    // while putting "!" in its place keeps the length and tests the alphabet check.
    const Case cases[] = {
        {"damaged Base64", good.substr(1), kPass},
        {"bad character", "!" + good.substr(1), kPass},
        {"not whole blocks", Tovaro::Base64::Encode(truncated), kPass},
        {"no cipher block", Tovaro::Base64::Encode(saltOnly), kPass},
        {"wrong pass phrase", good, "another pass phrase"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(Tovaro::ValueCipher::Decrypt(c.text, c.pass), Tovaro::CryptoError) << c.name;
    }
}
