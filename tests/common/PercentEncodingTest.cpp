// Percent-encoding as client and server share it: what Encode writes, how Decode reads '+' in each mode,
// and that a broken escape is refused rather than passed through.
#include "common/PercentEncoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Common::PercentEncoding::Decode;
using Common::PercentEncoding::Encode;
using Common::PercentEncoding::Plus;

TEST(PercentEncodingTest, KeepsUnreservedAndEncodesEveryOtherUtf8Byte) {
    // "é" is the two bytes C3 A9 in UTF-8 and so becomes two escapes.
    struct Row {
        const char* text;
        const char* encoded;
    };
    const Row rows[] = {
        {"AZaz09-._~", "AZaz09-._~"},           {"a&b c", "a%26b%20c"},
        {"+5511999999999", "%2B5511999999999"}, {"é", "%C3%A9"},
        {"{0}/?#=%", "%7B0%7D%2F%3F%23%3D%25"}, {"", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Encode(row.text), row.encoded) << row.text;
        EXPECT_EQ(Decode(row.encoded), std::string(row.text)) << row.encoded;
        // The mode makes no difference here, because Encode writes a plus as %2B and a space as
        // %20, so no bare '+' reaches Decode.
        EXPECT_EQ(Decode(row.encoded, Plus::Space), std::string(row.text)) << row.encoded;
    }
}

TEST(PercentEncodingTest, EveryByteRoundTripsInBothPlusModes) {
    // Begins with a zero byte, so it has to travel as a std::string with its length; read as a C
    // string it would end at once.
    std::string everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.push_back(static_cast<char>(i));
    EXPECT_EQ(Decode(Encode(everyByte)), everyByte);
    EXPECT_EQ(Decode(Encode(everyByte), Plus::Space), everyByte);
}

struct DecodeRow {
    const char* in;
    Plus plus;
    std::optional<std::string> out; // nullopt: the text is refused
};

// Shows both the input and the mode when a row fails, since the same text can stand in the table
// once for each mode.
std::ostream& operator<<(std::ostream& os, const DecodeRow& row) {
    return os << '"' << row.in << "\" with '+' " << (row.plus == Plus::Space ? "as a space" : "literal");
}

TEST(PercentEncodingTest, DecodeReadsPlusAsAskedAndRefusesMalformedEscapes) {
    // "%2B55" gives "+55" even in space mode: a plus that comes out of an escape is not read again
    // as a space. The "%00x" row states its length, 2, because the zero byte would otherwise end
    // the expected text. "%%41" is refused although a good escape follows the stray percent sign,
    // and the good "%41" does not save "ok%41then%g0".
    const DecodeRow rows[] = {
        {"a+b", Plus::Literal, "a+b"},
        {"a+b", Plus::Space, "a b"},
        {"++", Plus::Space, "  "},
        {"%2B55", Plus::Literal, "+55"},
        {"%2B55", Plus::Space, "+55"},
        {"a%2Bb+c", Plus::Space, "a+b c"},
        {"a%26b%20c", Plus::Space, "a&b c"},
        {"%41%4a%4A", Plus::Literal, "AJJ"},
        {"%00x", Plus::Space, std::string("\0x", 2)},
        {"%C3%A7", Plus::Space, "\xC3\xA7"},
        {"", Plus::Space, ""},
        {"%", Plus::Literal, std::nullopt},
        {"%", Plus::Space, std::nullopt},
        {"%2", Plus::Literal, std::nullopt},
        {"%4", Plus::Space, std::nullopt},
        {"abc%", Plus::Literal, std::nullopt},
        {"ab%4", Plus::Space, std::nullopt},
        {"%G1", Plus::Literal, std::nullopt},
        {"%1G", Plus::Literal, std::nullopt},
        {"%zz", Plus::Space, std::nullopt},
        {"%+1", Plus::Space, std::nullopt},
        {"%%41", Plus::Literal, std::nullopt},
        {"ok%41then%g0", Plus::Literal, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Decode(row.in, row.plus), row.out) << row;
}

} // namespace
