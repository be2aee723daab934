// The checks of a registration's fields, as tables of accepted and refused values.
#include "server/account/RegisterRules.h"

#include <gtest/gtest.h>

using namespace Server::RegisterRules;

namespace {

// One table row: the bytes handed to a check and whether they should pass. A std::string keeps
// control characters and broken UTF-8 exactly as written.
struct Row {
    std::string value;
    bool valid;
};

// 2026-03-01T12:00:00Z
constexpr int64_t kNow = 1772366400000;

// The length limit counts characters, not bytes: 100 pass and 101 fail, and the ção row passes
// although its accented letters push it past 100 bytes. One four-byte emoji is name enough, while
// an empty string, a control character or a broken byte sequence is refused.
TEST(RegisterRules, Names) {
    const Row rows[] = {
        {"Ana", true},
        {"José da Silva Ávila", true},
        {std::string(100, 'a'), true},
        {std::string(101, 'a'), false},
        {std::string(50, 'a') + std::string(50, 'a'), true},
        {"ção" + std::string(97, 'x'), true}, // 100 characters, 103 bytes
        {"", false},
        {"Ana\nSilva", false},
        {"Ana\tSilva", false},
        {std::string("Ana\x7F"), false},
        {"Ana\xC2\x85", false},     // U+0085, a C1 control
        {"Ana\xC3\x28", false},     // invalid UTF-8
        {"\xF0\x9F\x98\x80", true}, // one character beyond the basic plane
    };
    // A check's result tests false when the value passes, hence the negation.
    for (const Row& row : rows)
        EXPECT_EQ(!CheckName(row.value), row.valid) << "'" << row.value << "'";
}

// The long rows hold two limits apart. 64 + 1 + 63 + 1 + 63 + 1 + 61 makes 254 bytes and passes;
// one more letter makes 255 and fails, though its last label is still only 62 long. A local part
// of 65 fails even in a short address. The row with a line break matters because such an address
// could add a header to a mail.
TEST(RegisterRules, Emails) {
    const Row rows[] = {
        {"ana@example.com", true},
        {"ana.silva+jogo@mail.example.com.br", true},
        {"o'neil@example.org", true},
        {std::string(64, 'a') + "@" + std::string(63, 'b') + "." + std::string(63, 'c') + "." +
             std::string(61, 'd'),
         true}, // 254 bytes
        {std::string(64, 'a') + "@" + std::string(63, 'b') + "." + std::string(63, 'c') + "." +
             std::string(62, 'd'),
         false}, // 255 bytes
        {std::string(65, 'a') + "@example.com", false},
        {"", false},
        {"ana", false},
        {"ana@", false},
        {"@example.com", false},
        {"ana@@example.com", false},
        {"ana@b@example.com", false},
        {"ana@example", false},
        {"ana@example.c", false},
        {"ana@example.c0m", false},
        {"ana@-example.com", false},
        {"ana@example..com", false},
        {".ana@example.com", false},
        {"ana.@example.com", false},
        {"an..a@example.com", false},
        {"ana silva@example.com", false},
        {"ana@example.com\r\nBcc: x@example.com", false},
        {"<ana>@example.com", false},
        {"ána@example.com", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(!CheckEmail(row.value), row.valid) << "'" << row.value << "'";
}

TEST(RegisterRules, PostalCodesBirthDatesAndGenders) {
    // The check is on form: exactly eight digits without a separator, so eight zeros pass.
    for (const Row& row : std::vector<Row>{{"00000000", true},
                                           {"01001000", true},
                                           {"0100100", false},
                                           {"010010000", false},
                                           {"01001-00", false},
                                           {"", false},
                                           {"abcdefgh", false}})
        EXPECT_EQ(!CheckCep(row.value), row.valid) << row.value;
    // The day must exist, fall before the day of kNow and not before 1900. With kNow at noon on 1
    // March 2026, 28/02/2026 is the latest date that passes. The last row has a full-width 2 in
    // its year, which must not count as a digit.
    for (const Row& row : std::vector<Row>{{"01/02/2000", true},
                                           {"29/02/2024", true},
                                           {"29/02/2023", false}, // no such day
                                           {"31/04/2000", false},
                                           {"00/01/2000", false},
                                           {"01/13/2000", false},
                                           {"28/02/2026", true},  // yesterday
                                           {"01/03/2026", false}, // today
                                           {"01/01/2030", false}, // future
                                           {"31/12/1899", false},
                                           {"01/01/1900", true},
                                           {"1/2/2000", false},
                                           {"2000-02-01", false},
                                           {"01022000", false},
                                           {"01/02/２000", false}})
        EXPECT_EQ(!CheckBirthDate(row.value, kNow), row.valid) << row.value;
    // Letter case matters here: a lower-case m is refused.
    for (const Row& row : std::vector<Row>{{"M", true}, {"F", true}, {"m", false}, {"X", false}, {"", false}})
        EXPECT_EQ(!CheckGender(row.value), row.valid) << row.value;
}

} // namespace
