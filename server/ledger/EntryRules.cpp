#include "server/ledger/EntryRules.h"

#include "common/DailyRewards.h"
#include "common/Hex.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>

namespace Server {

namespace {

constexpr std::string_view kLevelPrefix = "level_";
constexpr std::string_view kDailyRewardPrefix = "daily_reward_";
constexpr std::string_view kDailyChallengePrefix = "daily_challenge_";

// Their amounts (offers, invites) or rights (payouts) come from records this server does not keep yet;
// booking them on the client's word would let anyone invent points.
constexpr std::array<const char*, 6> kUnchecked = {"offerwall_",    "i_was_indicated_", "i_indicated_",
                                                   "pix_transfer_", "inter_paypal_",    "paypal_"};

// The canonical decimal form of a positive number of at most 9 digits after the prefix, or nothing:
// "level_01" or "daily_challenge_+7" would otherwise book the same thing twice.
std::optional<int64_t> NumberAfter(std::string_view type, std::string_view prefix) {
    if (!type.starts_with(prefix))
        return std::nullopt;
    std::string_view digits = type.substr(prefix.size());
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

} // namespace

std::optional<int64_t> EntryRules::LevelNumber(std::string_view type) {
    return NumberAfter(type, kLevelPrefix);
}

std::optional<int64_t> EntryRules::DailyChallengeId(std::string_view type) {
    return NumberAfter(type, kDailyChallengePrefix);
}

bool EntryRules::IsReplayType(std::string_view type) {
    if (!type.starts_with(kLevelPrefix) || type.size() != kLevelPrefix.size() + kHashDigits)
        return false;
    std::string_view hash = type.substr(kLevelPrefix.size());
    return std::all_of(hash.begin(), hash.end(), Common::Hex::IsDigit);
}

std::optional<int64_t> EntryRules::DailyRewardDay(std::string_view type) {
    if (!type.starts_with(kDailyRewardPrefix))
        return std::nullopt;
    std::string_view date = type.substr(kDailyRewardPrefix.size());
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
        return std::nullopt;
    auto number = [&](size_t at, size_t length) -> int {
        int n = 0;
        for (size_t i = at; i < at + length; ++i) {
            if (date[i] < '0' || date[i] > '9')
                return -1;
            n = n * 10 + (date[i] - '0');
        }
        return n;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (y < 0 || m < 0 || d < 0)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

std::string EntryRules::DailyRewardType(int64_t day) {
    const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return std::string(kDailyRewardPrefix) + text;
}

const char* EntryRules::UncheckedPrefix(std::string_view type) {
    for (const char* prefix : kUnchecked)
        if (type.starts_with(prefix))
            return prefix;
    return nullptr;
}

int EntryRules::LevelCountWith(const std::vector<int>& packLevels) const {
    int n = settings.levelCount;
    while (std::find(packLevels.begin(), packLevels.end(), n + 1) != packLevels.end())
        ++n;
    return n;
}

TypeCheck EntryRules::Check(std::string_view type, int64_t requested, int levelCount) const {
    TypeCheck check;
    const std::string quoted = "'" + std::string(type) + "'";
    if (const char* prefix = UncheckedPrefix(type)) {
        check.error = std::string("ledger type ") + quoted +
                      " is not accepted: the server cannot yet check the "
                      "amount or the right of \"" +
                      prefix + "\" entries";
        return check;
    }
    if (type.starts_with(kDailyChallengePrefix)) {
        check.challenge = DailyChallengeId(type);
        if (!check.challenge) {
            check.error = "ledger type " + quoted +
                          " is not a daily challenge: expected \"daily_challenge_\" and a challenge id "
                          "without leading zeros";
            return check;
        }
        // The amount is the one the device's recorded answer entitles to, read by the ledger; the
        // requested one is only kept beside it.
        check.kind = GainKind::DailyChallenge;
        check.onceKey = std::string(type);
        check.accepted = true;
        check.points = 0;
        return check;
    }
    if (type.starts_with(kDailyRewardPrefix)) {
        check.day = DailyRewardDay(type);
        if (!check.day) {
            check.error = "ledger type " + quoted +
                          " is not a daily reward: expected \"daily_reward_\" and a date "
                          "written YYYY-MM-DD";
            return check;
        }
        // The amount the game shows is a claim; the ledger books the day of the streak its own records give.
        if (requested < 1 || requested > 1000 ||
            Common::DailyRewards::DayOf(static_cast<int>(requested)) == 0) {
            check.error = "a daily reward is one of the days' amounts, not " + std::to_string(requested);
            return check;
        }
        check.kind = GainKind::DailyReward;
        check.onceKey = std::string(type);
        check.accepted = true;
        check.points = requested;
        return check;
    }
    if (IsReplayType(type)) {
        check.kind = GainKind::Replay;
        std::string key(type);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        check.onceKey = key;
    } else if (auto level = LevelNumber(type)) {
        if (*level > levelCount) {
            check.error = "ledger type " + quoted + " names no shipped level (levels 1 to " +
                          std::to_string(levelCount) + " exist)";
            return check;
        }
        check.kind = GainKind::Level;
        check.level = level;
        check.onceKey = std::string(type);
    } else if (type.starts_with(kLevelPrefix)) {
        check.error = "ledger type " + quoted +
                      " is not a level: expected \"level_\" and a level number "
                      "without leading zeros, or \"level_\" and 32 hex digits";
        return check;
    } else {
        check.error = "unknown ledger type " + quoted;
        return check;
    }
    if (requested != kLevelPoints) {
        check.error =
            "a level gain is " + std::to_string(kLevelPoints) + " points, not " + std::to_string(requested);
        return check;
    }
    check.accepted = true;
    check.points = kLevelPoints;
    return check;
}

} // namespace Server
