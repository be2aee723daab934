// The ledger types the server books and the amount it books for each, from its own rules: a first win of a
// shipped level, once every shipped level is won a capped number of replay gains a day, one daily reward
// a day whose amount follows the server's own count of the streak, and one entry per answered daily
// challenge for the amount its recorded answer entitles to. Every type whose amount or right the
// server cannot check yet is refused by name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

struct LedgerSettings {
    int levelCount = 0;         // shipped levels: level_1 to level_<levelCount> exist
    int replayGainsPerDay = 10; // replay gains a device may book per server day
};

enum class GainKind { Level, Replay, DailyReward, DailyChallenge };

struct TypeCheck {
    bool accepted = false;
    std::string error; // the reply's text when refused
    GainKind kind = GainKind::Level;
    std::string onceKey;              // one booking per device and key
    int64_t points = 0;               // the amount the server books
    std::optional<int64_t> level;     // N of "level_N"
    std::optional<int64_t> day;       // the date of "daily_reward_YYYY-MM-DD", in days since 1970-01-01
    std::optional<int64_t> challenge; // ID of "daily_challenge_ID"
};

class EntryRules {
public:
    static constexpr int64_t kLevelPoints = 3;
    static constexpr int kHashDigits = 32;

    explicit EntryRules(LedgerSettings settings = {}) : settings(settings) {}

    // Decides from the type and the requested amount alone; the records a replay gain needs (every level
    // won, the day's count) are checked by the ledger inside its transaction.
    TypeCheck Check(std::string_view type, int64_t requested) const {
        return Check(type, requested, settings.levelCount);
    }
    // The same with the levels that exist now: the shipped ones and those the current level pack adds.
    TypeCheck Check(std::string_view type, int64_t requested, int levelCount) const;
    // The shipped levels extended by a pack's levels that follow them without a gap.
    int LevelCountWith(const std::vector<int>& packLevels) const;

    // "level_" followed by the canonical decimal form of a level number, or nothing.
    static std::optional<int64_t> LevelNumber(std::string_view type);
    // "level_" followed by exactly 32 hex digits.
    static bool IsReplayType(std::string_view type);
    // Days since 1970-01-01 of "daily_reward_" followed by a real date written YYYY-MM-DD, or nothing.
    static std::optional<int64_t> DailyRewardDay(std::string_view type);
    static std::string DailyRewardType(int64_t day);
    // ID of "daily_challenge_" followed by the canonical decimal form of a challenge id, or nothing.
    static std::optional<int64_t> DailyChallengeId(std::string_view type);
    // The types the server refuses until a rule of its own can check them; null when the type is not one.
    static const char* UncheckedPrefix(std::string_view type);

    const LedgerSettings& Settings() const { return settings; }

private:
    LedgerSettings settings;
};

} // namespace Server
