// Which ledger types the server books from its own rules, and which it refuses by name.
#include "server/ledger/EntryRules.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

// Feeds ledger types with claimed amounts to EntryRules::Check and reads the TypeCheck it returns:
// accepted or not, the refusal's text, the kind, the amount and the once key. No ledger or server
// takes part; the settings, the type and the amount are all a check is given. The large table pins
// down which spellings and amounts pass, while the smaller tests look at the parsed parts, the
// conversion of dates and the spellings that must share a once key.
const std::string kHash = "0123456789abcdef0123456789ABCDEF";

// One claim and its expected outcome. The points are what the caller asks for, which is not always
// the amount the check returns.
struct TypeCase {
    std::string type;
    int64_t points;
    bool accepted;
    // Empty in the accepted rows, where it is not read. A refused row needs a text, since an empty
    // one would be found in any error.
    std::string errorHas; // part of the refusal's text
};

TEST(EntryRulesTest, BooksOnlyShippedLevelsInCanonicalFormAndRefusesUncheckedTypes) {
    EntryRules rules(LedgerSettings{60, 10});
    // kHash has 32 hex digits in both letter cases; the rows shorten it to 31, lengthen it to 33
    // or end it in a letter beyond f. With 60 as the first setting, level_60 passes and level_61
    // does not. The twenty-digit level does not fit in 64 bits, nor 9999999999 in 32. 29 February
    // passes for 2024, a leap year, and fails for 2026. The device in
    // i_indicated_dev_with_parts_NONE shows that an id may itself contain underscores.
    const TypeCase cases[] = {
        {"level_1", 3, true, ""},
        {"level_60", 3, true, ""},
        {"level_" + kHash, 3, true, ""},
        {"level_61", 3, false, "no shipped level"},
        {"level_5000", 3, false, "no shipped level"},
        {"level_0", 3, false, "not a level"},
        {"level_01", 3, false, "not a level"},
        {"level_001", 3, false, "not a level"},
        {"level_1a", 3, false, "not a level"},
        {"level_-1", 3, false, "not a level"},
        {"level_+1", 3, false, "not a level"},
        {"level_ 1", 3, false, "not a level"},
        {"level_", 3, false, "not a level"},
        {"level_99999999999999999999", 3, false, "not a level"},
        {"level_" + kHash.substr(1), 3, false, "not a level"},
        {"level_" + kHash + "0", 3, false, "not a level"},
        {"level_" + kHash.substr(0, 31) + "g", 3, false, "not a level"},
        {"level_1", 10, false, "3 points, not 10"},
        {"level_1", -3, false, "3 points"},
        {"level_" + kHash, 4, false, "3 points"},
        {"offerwall_42", 50, false, "\"offerwall_\""},
        // The referral rewards' form; their right and amount come from the referral records.
        {"i_was_indicated_ABCDEFGHJ", 40, true, ""},
        {"i_was_indicated_ABCDEFGHJ_BR", 1000, true, ""},
        {"i_was_indicated_ABC123", 40, false, "not an invited player's reward"},
        {"i_was_indicated_ABCDEFGH0_BR", 40, false, "not an invited player's reward"},
        {"i_was_indicated_ABCDEFGHJ_br", 40, false, "not an invited player's reward"},
        {"i_was_indicated_ABCDEFGHJ_BR_BR", 40, false, "not an invited player's reward"},
        {"i_was_indicated_", 40, false, "not an invited player's reward"},
        {"i_indicated_dev-1_BR", 40, true, ""},
        {"i_indicated_dev_with_parts_NONE", 40, true, ""},
        {"i_indicated_dev-1", 40, false, "not an inviter's reward"},
        {"i_indicated__BR", 40, false, "not an inviter's reward"},
        {"pix_transfer_" + kHash, -10, true, ""},
        {"paypal_" + kHash, -10, true, ""},
        {"inter_paypal_" + kHash, -2500, true, ""},
        {"pix_transfer_" + kHash, 10, false, "negative amount"},
        {"paypal_" + kHash, 0, false, "negative amount"},
        {"inter_paypal_" + kHash.substr(1), -10, false, "not a redemption entry"},
        {"pix_transfer_" + kHash + "0", -10, false, "not a redemption entry"},
        {"pix_transfer_" + kHash.substr(0, 31) + "x", -10, false, "not a redemption entry"},
        {"daily_challenge_77", 0, true, ""},
        {"daily_challenge_77", 500, true, ""},
        {"daily_challenge_077", 0, false, "not a daily challenge"},
        {"daily_challenge_+7", 0, false, "not a daily challenge"},
        {"daily_challenge_", 0, false, "not a daily challenge"},
        {"daily_challenge_7x", 0, false, "not a daily challenge"},
        {"daily_challenge_9999999999", 0, false, "not a daily challenge"},
        {"daily_reward_2026-12-25", 10, true, ""},
        {"daily_reward_2024-02-29", 1, true, ""},
        {"daily_reward_2026-02-29", 1, false, "not a daily reward"},
        {"daily_reward_2026-2-3", 1, false, "not a daily reward"},
        {"daily_reward_2026-12-25x", 1, false, "not a daily reward"},
        {"daily_reward_", 1, false, "not a daily reward"},
        {"daily_reward_2026-12-25", 7, false, "one of the days' amounts"},
        {"daily_reward_2026-12-25", 0, false, "one of the days' amounts"},
        {"operator_credit", 10, false, "unknown ledger type"},
        {"bonus_10", 10, false, "unknown ledger type"},
        {"", 3, false, "unknown ledger type"},
    };
    for (const auto& c : cases) {
        TypeCheck check = rules.Check(c.type, c.points);
        EXPECT_EQ(check.accepted, c.accepted) << c.type << ": " << check.error;
        if (c.accepted) {
            // Referral rewards and challenges: the amount comes from the server's records, read by the
            // ledger.
            if (check.kind == GainKind::Invited || check.kind == GainKind::Inviter ||
                check.kind == GainKind::DailyChallenge)
                EXPECT_EQ(check.points, 0) << c.type << ": the ledger books its own amount, never the claim";
            else {
                // These two kinds keep the claimed amount, such as 10 for a daily reward or -2500
                // for a redemption. Levels and replays, the other kinds in this branch, come out
                // as 3.
                const bool asked =
                    check.kind == GainKind::DailyReward || check.kind == GainKind::RedemptionEcho;
                EXPECT_EQ(check.points, asked ? c.points : 3) << c.type;
            }
            EXPECT_FALSE(check.onceKey.empty()) << c.type;
        } else {
            // Comparing the text catches a refusal for the wrong reason: level_61 is well formed
            // but not shipped, while level_01 is malformed.
            EXPECT_NE(check.error.find(c.errorHas), std::string::npos) << c.type << ": " << check.error;
        }
    }
}

// The key of a numbered level is its type as written, which works because spellings such as
// level_012 are refused. A hash has more than one accepted spelling, so its key must not depend on
// letter case.
TEST(EntryRulesTest, OneOffKeysNameTheLevelOrTheHashWhateverItsCase) {
    EntryRules rules(LedgerSettings{60, 10});
    TypeCheck level = rules.Check("level_12", 3);
    EXPECT_EQ(level.kind, GainKind::Level);
    EXPECT_EQ(level.level, 12);
    EXPECT_EQ(level.onceKey, "level_12");
    TypeCheck upper = rules.Check("level_" + kHash, 3);
    TypeCheck lower = rules.Check("level_0123456789abcdef0123456789abcdef", 3);
    EXPECT_EQ(upper.kind, GainKind::Replay);
    EXPECT_FALSE(upper.level);
    // The two hashes differ only in the case of their last six digits; with different keys one
    // replay could count as two.
    EXPECT_EQ(upper.onceKey, lower.onceKey);
}

TEST(EntryRulesTest, DailyRewardDatesRoundTrip) {
    for (const char* type :
         {"daily_reward_1970-01-01", "daily_reward_2024-02-29", "daily_reward_2026-12-25"}) {
        auto day = EntryRules::DailyRewardDay(type);
        // Asks whether there is a value, not whether it is nonzero, so a day number of 0 would
        // pass.
        ASSERT_TRUE(day) << type;
        EXPECT_EQ(EntryRules::DailyRewardType(*day), type);
    }
    // Fixes the starting date and the unit. The round trip above would also succeed if both
    // conversions were off by the same number of days.
    EXPECT_EQ(EntryRules::DailyRewardDay("daily_reward_1970-01-02"), 1);
}

TEST(EntryRulesTest, WithoutShippedLevelsNoLevelBooks) {
    // With no shipped levels even level_1 at its right amount of 3 is above the limit.
    EXPECT_FALSE(EntryRules(LedgerSettings{0, 10}).Check("level_1", 3).accepted);
}

} // namespace

// The country is an optional ending on the invited player's type and a required one on the
// inviter's. It is parsed out but must stay out of the once key, or a second claim with another
// country would look like a new reward.
TEST(EntryRulesTest, ReferralRewardsAreOncePerDeviceOrPairWhateverTheForm) {
    EntryRules rules(LedgerSettings{60, 10});
    TypeCheck bare = rules.Check("i_was_indicated_ABCDEFGHJ", 40);
    TypeCheck country = rules.Check("i_was_indicated_ABCDEFGHJ_BR", 40);
    EXPECT_EQ(bare.kind, GainKind::Invited);
    EXPECT_EQ(bare.code, "ABCDEFGHJ");
    EXPECT_EQ(country.country, "BR");
    EXPECT_EQ(bare.onceKey, country.onceKey);
    TypeCheck inviter = rules.Check("i_indicated_dev_1_US", 40);
    EXPECT_EQ(inviter.kind, GainKind::Inviter);
    // The split is at the last underscore, so dev_1_US gives the device dev_1 and the country US.
    EXPECT_EQ(inviter.invited, "dev_1");
    EXPECT_EQ(inviter.onceKey, rules.Check("i_indicated_dev_1_BR", 40).onceKey);
    // The key still has to tell invited devices apart, so that an inviter can be rewarded for each
    // of them.
    EXPECT_NE(inviter.onceKey, rules.Check("i_indicated_dev_2_US", 40).onceKey);
}
