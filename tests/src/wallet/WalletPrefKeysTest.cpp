// The stored names of the wallet's entries: players' saved data is read under exactly these.
#include "src/wallet/WalletPrefKeys.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace Tovaro;

// The names are spelled out again on purpose: an edited constant fails here instead of leaving
// values saved under the old name unread.
TEST(WalletPrefKeys, NamesAreTheStoredOnes) {
    struct Row {
        const char* key;
        // A string_view on one side makes the comparison go by characters, where two plain
        // pointers would be compared by address.
        std::string_view stored;
    };
    const Row rows[] = {
        {WalletPrefKeys::ZarlePoints, "ZarlePoints"},
        {WalletPrefKeys::CheckPoints, "CheckPoints"},
        {WalletPrefKeys::CountryCode, "CountryCode"},
        {WalletPrefKeys::LastLevelPlayed, "LastLevelPlayed"},
        {WalletPrefKeys::InviteCodeUser, "InviteCodeUser"},
        {WalletPrefKeys::DeviceIdPlayerInviteCode, "DeviceIdPlayerInviteCode"},
        {WalletPrefKeys::CurrentLevel, "CurrentLevel"},
        {WalletPrefKeys::DateReward, "DateReward"},
        {WalletPrefKeys::LatestDay, "LatestDay"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.key, row.stored);
}
