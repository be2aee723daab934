/*
 * Checks the text encryption against results from outside the code: DES-CBC against a published
 * example, and Crypt's Base64 output against strings made by the openssl tool. Encrypt turns a
 * text into Base64 and Decrypt takes it back, with one 8-byte key throughout. Decrypt has two ways
 * to fail, and callers must handle both: malformed Base64 gives nullopt, while bytes that cannot
 * be decrypted throw CryptoError.
 */
#include "src/core/Crypt.h"

#include "src/core/crypto/CryptoError.h"
#include "src/core/crypto/OpenSsl.h"

#include <gtest/gtest.h>

namespace {

const std::array<std::uint8_t, 8> kKey{0xD7, 0xFD, 0x98, 0x45, 0x1F, 0x59, 0x0A, 0x3F};

// Reads two digits per byte, so "01FE" gives 0x01 and 0xFE; an odd last digit is dropped.
std::vector<std::uint8_t> Hex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

} // namespace

// FIPS 81's CBC example ("Now is the time for all "); PKCS#7 then adds one whole block.
TEST(Crypt, DesCbcPublishedVector) {
    std::string text = "Now is the time for all ";
    auto out =
        Tovaro::OpenSsl::DesCbc(true, Hex("0123456789abcdef"), Hex("1234567890abcdef"),
                                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    // The 24 characters fill three blocks of 8, and padding adds a fourth: 32 bytes. The published
    // result covers only the first 24, so the padding block is cut off before comparing.
    ASSERT_EQ(out.size(), 32u);
    out.resize(24);
    EXPECT_EQ(out, Hex("e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6"));
}

// Fixtures from the openssl command line (des-cbc, key = vector = the name key).
TEST(Crypt, EncryptMatchesIndependentDesAndDecryptInverts) {
    struct Case {
        const char* plain;
        const char* stored;
    };
    // The lengths cover the padding: 23 characters fill up to 24 bytes, one character to 8, and a
    // full block of 8 grows to 16.
    const Case cases[] = {
        {"ZarlePoints_IntEncrypty", "E/BzCG8VWflHhPgdC+hQTcWk9ABR4e/6"},
        {"CheckPoints_IntEncrypty", "5H1lX3MeP8mXkkP0co53hLSwAGmGtYj5"},
        {"a", "Sh8Ola9o51c="},
        {"12345678", "axjYEOUU7RXEhFuTjXdeLQ=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tovaro::Crypt::Encrypt(c.plain, kKey), c.stored) << c.plain;
        EXPECT_EQ(Tovaro::Crypt::Decrypt(c.stored, kKey), std::optional<std::string>(c.plain)) << c.plain;
    }
}

TEST(Crypt, NonAsciiCharactersBecomeQuestionMarks) {
    // One question mark per character, not per byte: the two-, three- and four-byte characters
    // each become a single "?". The loss is final, so decrypting gives "Ol?" back.
    EXPECT_EQ(Tovaro::Crypt::Encrypt("K\xC3\xA9y\xE2\x82\xAC\xF0\x9F\x98\x80", kKey),
              Tovaro::Crypt::Encrypt("K?y??", kKey));
    EXPECT_EQ(Tovaro::Crypt::Decrypt(Tovaro::Crypt::Encrypt("Ol\xC3\xA1", kKey), kKey),
              std::optional<std::string>("Ol?"));
}

TEST(Crypt, InvalidBase64GivesNothingOtherFailuresThrow) {
    // In order: a length that is no multiple of four, characters outside the alphabet, data after
    // the padding, too much padding, and a valid text without its final "=".
    for (const char* bad : {"abc", "@@@@", "QQ=A", "Q===", "Sh8Ola9o51c"})
        EXPECT_EQ(Tovaro::Crypt::Decrypt(bad, kKey), std::nullopt) << bad;
    // Valid Base64 but not whole DES blocks, or padding that fails under the key.
    EXPECT_THROW(Tovaro::Crypt::Decrypt("QUJD", kKey), Tovaro::CryptoError);
    std::array<std::uint8_t, 8> other{1, 2, 3, 4, 5, 6, 7, 9};
    // Under a wrong key the padding can look right by chance, so no single text is required to
    // throw. Each must throw or give a different text, and at least one of the three must throw.
    int failures = 0;
    for (const char* stored :
         {"E/BzCG8VWflHhPgdC+hQTcWk9ABR4e/6", "5H1lX3MeP8mXkkP0co53hLSwAGmGtYj5", "Sh8Ola9o51c="}) {
        try {
            auto text = Tovaro::Crypt::Decrypt(stored, other);
            EXPECT_NE(text, Tovaro::Crypt::Decrypt(stored, kKey));
        } catch (const Tovaro::CryptoError&) {
            ++failures;
        }
    }
    EXPECT_GE(failures, 1);
}

TEST(Crypt, WeakKeysAreRecognised) {
    EXPECT_TRUE(Tovaro::OpenSsl::IsWeakDesKey(Hex("0101010101010101")));
    EXPECT_TRUE(Tovaro::OpenSsl::IsWeakDesKey(Hex("0000000000000000")));
    // A semi-weak key, which the check must refuse along with the weak ones.
    EXPECT_TRUE(Tovaro::OpenSsl::IsWeakDesKey(Hex("01FE01FE01FE01FE")));
    EXPECT_FALSE(Tovaro::OpenSsl::IsWeakDesKey(kKey));
}
