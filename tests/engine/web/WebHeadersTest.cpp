/*
 * Checks the parsing of raw response header lines, the lookup of a header by name and the reading
 * of a Content-Range value. The parsers return an empty optional for text they do not accept, so
 * malformed input is told apart from an empty value.
 */
#include "engine/web/WebHeaders.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(WebHeadersTest, ContentRangeIsReadOnlyInItsByteForm) {
    struct Row {
        const char* value;
        bool valid;
        std::uint64_t first, last;
        std::optional<std::uint64_t> total;
    };
    // Both positions are inclusive and count from 0: "0-0/1" is one byte, and "0-9" needs a total
    // of at least 10. A star means the total is unknown, which is valid and leaves it unset.
    const Row rows[] = {
        {"bytes 100-199/500", true, 100, 199, 500},
        {" bytes 0-0/1 ", true, 0, 0, 1},
        {"bytes 5-9/*", true, 5, 9, std::nullopt},
        {"bytes 9-5/20", false, 0, 0, std::nullopt},  // last before first
        {"bytes 0-9/9", false, 0, 0, std::nullopt},   // total not past the last byte
        {"bytes */500", false, 0, 0, std::nullopt},   // the unsatisfied form has no range
        {"items 0-9/10", false, 0, 0, std::nullopt},  // another unit
        {"bytes 0-9", false, 0, 0, std::nullopt},     // no total
        {"bytes -1-9/10", false, 0, 0, std::nullopt}, // no negative positions
        {"bytes 0-9/1x", false, 0, 0, std::nullopt},
    };
    for (const auto& row : rows) {
        auto range = ParseContentRange(row.value);
        ASSERT_EQ(range.has_value(), row.valid) << row.value;
        // Rows expected to be invalid stop here; their zeros are only fillers.
        if (!range)
            continue;
        EXPECT_EQ(range->first, row.first) << row.value;
        EXPECT_EQ(range->last, row.last) << row.value;
        EXPECT_EQ(range->total, row.total) << row.value;
    }
}

TEST(WebHeadersTest, HeaderLinesGiveNameAndTrimmedValue) {
    auto header = ParseHeaderLine("Content-Type:  application/json \r\n");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->name, "Content-Type");
    EXPECT_EQ(header->value, "application/json");
    // An empty value is still a header, whereas a line without a colon or without a name is not.
    auto empty = ParseHeaderLine("X-Empty:\r\n");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->value, "");
    EXPECT_FALSE(ParseHeaderLine("HTTP/1.1 200 OK\r\n"));
    EXPECT_FALSE(ParseHeaderLine("\r\n"));
    EXPECT_FALSE(ParseHeaderLine(": no name\r\n"));
}

TEST(WebHeadersTest, NamesCompareIgnoringLetterCase) {
    // The two spellings of one name show that the first match wins.
    const std::vector<WebHeader> headers{{"ETag", "\"a\""}, {"etag", "\"b\""}, {"X-One", "1"}};
    EXPECT_EQ(FindHeader(headers, "ETAG"), "\"a\"");
    EXPECT_EQ(FindHeader(headers, "x-one"), "1");
    EXPECT_EQ(FindHeader(headers, "X-On"), std::nullopt);
    EXPECT_TRUE(SameHeaderName("Content-Length", "content-length"));
    EXPECT_FALSE(SameHeaderName("Content-Length", "Content-Lengths"));
}
