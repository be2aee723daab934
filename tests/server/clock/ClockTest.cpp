// The server's one clock: settable only where the program allowed it, and read by the ledger's day rules.
#include "server/clock/Clock.h"
#include "server/ledger/Ledger.h"
#include "server/store/Schema.h"
#include "server/store/SqliteConnection.h"

#include <gtest/gtest.h>

using namespace Server;

namespace {

struct TimeCase {
    const char* text;
    std::optional<int64_t> ms;
};

TEST(ClockTest, ReadsTheTimesAnOperatorWrites) {
    const TimeCase cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2026-03-01T12:00:00Z", 1772366400000},
        {"2026-03-01T12:00Z", 1772366400000},
        {"2026-03-01T12:00:30", 1772366430000},
        {"1772366400000", 1772366400000},
        {"2026-02-30T12:00:00Z", std::nullopt},
        {"2026-03-01 12:00:00Z", std::nullopt},
        {"2026-03-01T24:00:00Z", std::nullopt},
        {"yesterday", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Clock::ParseTime(c.text), c.ms) << c.text;
    EXPECT_EQ(Clock::FormatTime(1772366430000), "2026-03-01T12:00:30Z");
}

TEST(ClockTest, TheClockIsSetOnlyWhereTheProgramAllowedIt) {
    ASSERT_FALSE(Clock::SettingAllowed()) << "each test runs in a process of its own";
    EXPECT_NE(Clock::Set(0), "");
    EXPECT_FALSE(Clock::IsSet());
    Clock::AllowSetting();
    ASSERT_EQ(Clock::Set(1772366400000), "");
    EXPECT_TRUE(Clock::IsSet());
    // It runs on from the time it was set to.
    const int64_t now = Clock::NowMs();
    EXPECT_GE(now, 1772366400000);
    EXPECT_LT(now, 1772366400000 + 60000);
    ASSERT_EQ(Clock::Clear(), "");
    EXPECT_FALSE(Clock::IsSet());
}

// A daily reward is judged by the server's day: with the clock set back years, that day's reward books and
// today's by the system's calendar is in the future.
TEST(ClockTest, TheDailyRewardsFollowTheSetClock) {
    Clock::AllowSetting();
    ASSERT_EQ(Clock::Set(*Clock::ParseTime("2020-05-10T12:00:00Z")), "");
    SqliteConnection conn(":memory:");
    Schema::Migrate(conn);
    EntryRules rules(LedgerSettings{3, 2});
    EXPECT_EQ(Ledger::Book(conn, rules, {"d", "daily_reward_2020-05-10", 1}).booked, 1);
    EXPECT_EQ(Ledger::Book(conn, rules, {"d", "daily_reward_2020-05-11", 2}).booked, 2);
    EXPECT_FALSE(Ledger::Book(conn, rules, {"d", "daily_reward_2020-05-12", 3}).Success());
    // Replay gains count the set day too: two a day, the third refused.
    for (const char* level : {"level_1", "level_2", "level_3"})
        ASSERT_TRUE(Ledger::Book(conn, rules, {"d", level, 3}).Success());
    EXPECT_TRUE(Ledger::Book(conn, rules, {"d", "level_0000000000000000000000000000000a", 3}).Success());
    EXPECT_TRUE(Ledger::Book(conn, rules, {"d", "level_0000000000000000000000000000000b", 3}).Success());
    EXPECT_FALSE(Ledger::Book(conn, rules, {"d", "level_0000000000000000000000000000000c", 3}).Success());
    ASSERT_EQ(Clock::Set(*Clock::ParseTime("2020-05-11T00:00:01Z")), "");
    EXPECT_TRUE(Ledger::Book(conn, rules, {"d", "level_0000000000000000000000000000000c", 3}).Success())
        << "a new day by the set clock";
    Clock::Clear();
}

} // namespace
