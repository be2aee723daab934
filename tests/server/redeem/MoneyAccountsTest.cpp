// Money amounts read exactly: the texts the game writes for a 32-bit value, and every other form refused.
#include "server/redeem/MoneyAccounts.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

// A single decimal counts as tenths, so "12.5" is 1250. "0.29" must give 29, where a double times
// 100 and cut to an integer would give 28. A third decimal is refused, not rounded.
TEST(MoneyAccountsTest, ParseCentavosDigitByDigit) {
    struct Case {
        const char* text;
        std::optional<int64_t> centavos;
    };
    const std::vector<Case> cases = {
        {"10", 1000},
        {"12.5", 1250},
        {"12.50", 1250},
        {"0.1", 10},
        {"0.01", 1},
        {"0.29", 29},
        {"1234567.89", 123456789},
        {"12.345", {}},
        {"1e3", {}},
        {"-1", {}},
        {"+1", {}},
        {".5", {}},
        {"5.", {}},
        {"", {}},
        {"1,5", {}},
        {"1.2.3", {}},
        {"10000000001", {}},
        {" 10", {}},
        {"0x10", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoneyAccounts::ParseCentavos(c.text), c.centavos) << "'" << c.text << "'";
}

// The centavos are padded to two digits, so 7 becomes "0.07". A negative amount carries one sign
// in front of the whole.
TEST(MoneyAccountsTest, FormatCentavos) {
    EXPECT_EQ(MoneyAccounts::FormatCentavos(1250), "12.50");
    EXPECT_EQ(MoneyAccounts::FormatCentavos(7), "0.07");
    EXPECT_EQ(MoneyAccounts::FormatCentavos(-100), "-1.00");
}

} // namespace
