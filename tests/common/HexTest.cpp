// Hex digits: every character's value, bytes and numbers in both cases.
#include "common/Hex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Common::Hex::Case;

TEST(HexTest, DigitValueReadsBothCasesAndRefusesEveryOtherCharacter) {
    // Covers all 256 byte values; where char is signed, those from 128 up arrive as negative
    // numbers and must still be refused.
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        // Stays -1 for a character that is no hex digit, and IsDigit must be true exactly where
        // the value is 0 or more. For example 'b' gives 98 - 97 + 10 = 11.
        int expected = -1;
        if (c >= '0' && c <= '9')
            expected = c - '0';
        else if (c >= 'a' && c <= 'f')
            expected = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            expected = c - 'A' + 10;
        EXPECT_EQ(Common::Hex::DigitValue(c), expected) << "byte " << i;
        EXPECT_EQ(Common::Hex::IsDigit(c), expected >= 0) << "byte " << i;
    }
}

TEST(HexTest, DigitWritesTheLowFourBitsInTheAskedCase) {
    for (std::uint64_t v = 0; v < 16; ++v) {
        const char lower = Common::Hex::Digit(v, Case::Lower);
        const char upper = Common::Hex::Digit(v, Case::Upper);
        // Reading the digit back proves its value but not its case, which DigitValue ignores; the
        // fixed 'a' and 'A' after the loop prove that.
        EXPECT_EQ(Common::Hex::DigitValue(lower), static_cast<int>(v));
        EXPECT_EQ(Common::Hex::DigitValue(upper), static_cast<int>(v));
        // Bits above the low four must not matter: 0xF3 writes the same digit as 3.
        EXPECT_EQ(Common::Hex::Digit(v + 0xF0, Case::Lower), lower);
    }
    EXPECT_EQ(Common::Hex::Digit(10, Case::Lower), 'a');
    EXPECT_EQ(Common::Hex::Digit(10, Case::Upper), 'A');
}

TEST(HexTest, EncodeWritesTwoDigitsPerByteHighHalfFirst) {
    // The 0x0F, 0xF0 row tells the halves apart: with the low half first it would read "f00f".
    struct Row {
        std::vector<std::uint8_t> bytes;
        Case letters;
        const char* text;
    };
    const Row rows[] = {
        {{}, Case::Lower, ""},
        {{0x00}, Case::Upper, "00"},
        {{0x0F, 0xF0}, Case::Lower, "0ff0"},
        {{0xDE, 0xAD, 0xbe, 0xef}, Case::Upper, "DEADBEEF"},
        {{0xDE, 0xAD, 0xbe, 0xef}, Case::Lower, "deadbeef"},
        {{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, Case::Lower, "0123456789abcdef"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Common::Hex::Encode(row.bytes, row.letters), row.text) << row.text;
}

TEST(HexTest, NumberDropsLeadingZerosAndPadsToTheAskedWidth) {
    // minDigits is a lower bound, not a limit: 0x12345 with 2 still writes five digits, and 255
    // with 0 or -1 still writes two. It may also exceed the 16 digits a 64-bit value can fill, as
    // 20 does with four leading zeros.
    struct Row {
        std::uint64_t value;
        Case letters;
        int minDigits;
        const char* text;
    };
    const Row rows[] = {
        {0, Case::Lower, 1, "0"},
        {0, Case::Upper, 4, "0000"},
        {255, Case::Lower, 1, "ff"},
        {255, Case::Upper, 0, "FF"},
        {255, Case::Upper, -1, "FF"},
        {0x1A, Case::Upper, 6, "00001A"},
        {0x12345, Case::Lower, 2, "12345"},
        {UINT64_MAX, Case::Upper, 1, "FFFFFFFFFFFFFFFF"},
        {static_cast<std::uint64_t>(-1), Case::Lower, 20, "0000ffffffffffffffff"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Common::Hex::Number(row.value, row.letters, row.minDigits), row.text)
            << row.value << " to " << row.minDigits << " digits";
}

} // namespace
