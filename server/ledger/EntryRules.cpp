/*
 * Turns a ledger type string and a requested amount into a TypeCheck: either refused with an error
 * text, or accepted with a kind and the key that limits it to one booking. Check tries the
 * registered record rules first, then the refused prefixes, redemptions, referrals, daily entries
 * and finally levels; the first family whose prefix matches decides, so a malformed remainder is
 * an error and never falls through to a later family. No database is touched here, so what depends
 * on stored records is left to the ledger, which gets the parsed parts in the result. The settings
 * and the record rules are the only state and are read without a lock, so SetRecordRule must not
 * overlap a Check.
 */
#include "server/ledger/EntryRules.h"

#include "common/CalendarDay.h"
#include "common/CountryCodes.h"
#include "common/DailyRewards.h"
#include "common/Hex.h"
#include "common/InviteCode.h"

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

// Neither of these two prefixes begins the other, so the order in which Check tests them does not
// matter.
constexpr std::string_view kInvitedPrefix = "i_was_indicated_";
constexpr std::string_view kInviterPrefix = "i_indicated_";

// Their amounts come from records this server does not keep yet; booking them on the client's word would let
// anyone invent points.
constexpr std::array<const char*, 1> kUnchecked = {"offerwall_"};

// The kind points to a string literal, so RedemptionKindOf can hand it out without any lifetime
// concern.
struct RedemptionPrefix {
    std::string_view prefix;
    const char* kind;
};
// The entries the client books after the server accepted its redemption; the debit is booked already.
constexpr std::array<RedemptionPrefix, 3> kRedemptionPrefixes = {
    {{"pix_transfer_", "pix"}, {"paypal_", "paypal_national"}, {"inter_paypal_", "paypal_international"}}};

// "i_was_indicated_" + code, or + code + "_" + country name.
bool ParseInvited(std::string_view rest, TypeCheck& check) {
    // Without a '_' the cut is npos, and substr(0, npos) takes the whole rest as the code, which
    // is the form without a country.
    const size_t cut = rest.find('_');
    const std::string_view code = rest.substr(0, cut);
    if (!Common::InviteCode::IsCode(code))
        return false;
    if (cut != std::string_view::npos) {
        const std::string_view country = rest.substr(cut + 1);
        if (!Common::CountryCodes::IsName(country))
            return false;
        // The views point into the caller's type text, so the parts are copied into strings that
        // can outlive it.
        check.country = std::string(country);
    }
    check.code = std::string(code);
    return true;
}

// "i_indicated_" + the referral's device + "_" + country name; a device identifier may hold "_" itself, the
// country name never does.
bool ParseInviter(std::string_view rest, TypeCheck& check) {
    // Splitting at the last '_' keeps the underscores of the device: "a_b_X" gives the device
    // "a_b" and the country "X". A cut at 0 would mean an empty device and is refused.
    const size_t cut = rest.rfind('_');
    if (cut == std::string_view::npos || cut == 0)
        return false;
    const std::string_view country = rest.substr(cut + 1);
    if (!Common::CountryCodes::IsName(country))
        return false;
    check.invited = std::string(rest.substr(0, cut));
    check.country = std::string(country);
    return true;
}

// The canonical decimal form of a positive number of at most 9 digits after the prefix, or nothing:
// "level_01" or "daily_challenge_+7" would otherwise book the same thing twice.
std::optional<int64_t> NumberAfter(std::string_view type, std::string_view prefix) {
    if (!type.starts_with(prefix))
        return std::nullopt;
    std::string_view digits = type.substr(prefix.size());
    // The empty test must come before digits[0] is read. Refusing a leading '0' also refuses zero
    // itself, and the limit of 9 digits keeps the result at 999999999 or less, so the sum below
    // cannot overflow.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t n = 0;
    // For "42" n goes from 0 to 4 and then to 4 * 10 + 2 = 42.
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
    // The exact length keeps replays and level numbers apart: 32 decimal digits are a replay hash,
    // while NumberAfter stops at 9 digits.
    if (!type.starts_with(kLevelPrefix) || type.size() != kLevelPrefix.size() + kHashDigits)
        return false;
    std::string_view hash = type.substr(kLevelPrefix.size());
    return std::all_of(hash.begin(), hash.end(), Common::Hex::IsDigit);
}

std::optional<int64_t> EntryRules::DailyRewardDay(std::string_view type) {
    if (!type.starts_with(kDailyRewardPrefix))
        return std::nullopt;
    return Common::CalendarDay::Parse(type.substr(kDailyRewardPrefix.size()));
}

std::string EntryRules::DailyRewardType(int64_t day) {
    // Day 0 becomes 1970-01-01, and a negative day counts back from there. The zero padding below
    // gives the fixed YYYY-MM-DD width, 10 characters for a four-digit year, which fits the buffer
    // with its terminator.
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

// Looks at the prefix alone; Check tests the hash after it. Since the match is anchored at the
// start, "inter_paypal_" is never taken for "paypal_".
const char* EntryRules::RedemptionKindOf(std::string_view type) {
    for (const RedemptionPrefix& p : kRedemptionPrefixes)
        if (type.starts_with(p.prefix))
            return p.kind;
    return nullptr;
}

int EntryRules::LevelCountWith(const std::vector<int>& packLevels) const {
    // With 50 shipped levels and a pack of 54, 52 and 51, n grows to 51 and 52 and stops there
    // because 53 is missing. The pack's order and duplicates make no difference.
    int n = settings.levelCount;
    while (std::find(packLevels.begin(), packLevels.end(), n + 1) != packLevels.end())
        ++n;
    return n;
}

void EntryRules::SetRecordRule(std::string prefix, RecordRule rule) {
    // Registering a prefix again replaces its earlier rule.
    recordRules[std::move(prefix)] = std::move(rule);
}

TypeCheck EntryRules::Check(std::string_view type, int64_t requested, int levelCount) const {
    // Starts out refused, with kind at its default of Level, so a caller must look at accepted
    // before it trusts any other field.
    TypeCheck check;
    const std::string quoted = "'" + std::string(type) + "'";
    // Coming before the built-in families is what lets a registered prefix override the unchecked
    // list. The map is sorted, so when one registered prefix begins another, the shorter one is
    // met first and decides.
    for (const auto& [prefix, rule] : recordRules) {
        if (!type.starts_with(prefix))
            continue;
        const std::string_view suffix = type.substr(prefix.size());
        if (suffix.empty() || suffix.size() > 64 ||
            !std::all_of(suffix.begin(), suffix.end(),
                         [](unsigned char c) { return std::isalnum(c) || c == '-'; })) {
            check.error = "ledger type " + quoted + " names no record: expected \"" + prefix +
                          "\" and letters, digits or '-'";
            return check;
        }
        check.kind = GainKind::Record;
        check.onceKey = std::string(type);
        // Points into the map's own node, so the result must not be used after this EntryRules is
        // gone. Adding other prefixes leaves the pointer valid.
        check.rule = &rule;
        check.suffix = std::string(suffix);
        // Only the requested amount is known here; the rule's decision carries the server's own.
        check.points = requested;
        check.accepted = true;
        return check;
    }
    if (const char* prefix = UncheckedPrefix(type)) {
        check.error = std::string("ledger type ") + quoted +
                      " is not accepted: the server cannot yet check the "
                      "amount or the right of \"" +
                      prefix + "\" entries";
        return check;
    }
    if (const char* kind = RedemptionKindOf(type)) {
        std::string_view hash;
        // Runs over the table again because RedemptionKindOf returns the kind but not the length
        // of the prefix to cut off.
        for (const RedemptionPrefix& p : kRedemptionPrefixes)
            if (type.starts_with(p.prefix))
                hash = type.substr(p.prefix.size());
        if (hash.size() != kHashDigits || !std::all_of(hash.begin(), hash.end(), Common::Hex::IsDigit)) {
            check.error = "ledger type " + quoted + " is not a redemption entry: expected its prefix and " +
                          std::to_string(kHashDigits) + " hex digits";
            return check;
        }
        // Zero is refused along with positive amounts.
        if (requested >= 0) {
            check.error = "a redemption entry is a negative amount, not " + std::to_string(requested);
            return check;
        }
        check.kind = GainKind::RedemptionEcho;
        check.redemptionKind = kind;
        check.onceKey = std::string(type);
        check.points = requested;
        check.accepted = true;
        return check;
    }
    // The amount is the server's referral setting, booked whatever was asked; whether the device has the
    // right is a matter of the referral records, which the ledger reads inside its transaction.
    if (type.starts_with(kInvitedPrefix)) {
        if (!ParseInvited(type.substr(kInvitedPrefix.size()), check)) {
            check.error = "ledger type " + quoted +
                          " is not an invited player's reward: expected \"i_was_indicated_\" and an invite "
                          "code, optionally followed by \"_\" and a country code";
            return check;
        }
        // The points stay 0 here, since the requested amount plays no part in this branch.
        check.kind = GainKind::Invited;
        check.onceKey = kInvitedOnceKey;
        check.accepted = true;
        return check;
    }
    if (type.starts_with(kInviterPrefix)) {
        if (!ParseInviter(type.substr(kInviterPrefix.size()), check)) {
            check.error = "ledger type " + quoted +
                          " is not an inviter's reward: expected \"i_indicated_\", the invited device, \"_\" "
                          "and a country code";
            return check;
        }
        check.kind = GainKind::Inviter;
        // The key leaves out the country, so the same invited device named with another country
        // still counts as the same referral.
        check.onceKey = InviterOnceKey(check.invited);
        check.accepted = true;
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
        // Tests whether a day was parsed, not its value: 1970-01-01 is day 0 and passes.
        if (!check.day) {
            check.error = "ledger type " + quoted +
                          " is not a daily reward: expected \"daily_reward_\" and a date "
                          "written YYYY-MM-DD";
            return check;
        }
        // The amount the game shows is a claim; the ledger books the day of the streak its own records give.
        if (requested < 1 || requested > 1000 ||
            Common::DailyRewards::DayOf(static_cast<int>(requested)) == 0) {
            // The range of 1 to 1000 is tested before the cast to int, so a huge 64-bit amount
            // cannot be narrowed into one that looks valid.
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
        // Hex digits are accepted in either case, so the key is lowercased; otherwise one replay
        // could be booked again under another spelling of its hash.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        check.onceKey = key;
    } else if (auto level = LevelNumber(type)) {
        // LevelNumber never gives less than 1, so only the upper end needs a test: with a
        // levelCount of 50, "level_50" passes and "level_51" is refused.
        if (*level > levelCount) {
            check.error = "ledger type " + quoted + " names no shipped level (levels 1 to " +
                          std::to_string(levelCount) + " exist)";
            return check;
        }
        check.kind = GainKind::Level;
        check.level = level;
        check.onceKey = std::string(type);
    } else if (type.starts_with(kLevelPrefix)) {
        // Reached only after both valid forms have failed, for example by "level_0", "level_07" or
        // a hash of the wrong length.
        check.error = "ledger type " + quoted +
                      " is not a level: expected \"level_\" and a level number "
                      "without leading zeros, or \"level_\" and 32 hex digits";
        return check;
    } else {
        check.error = "unknown ledger type " + quoted;
        return check;
    }
    // Level and replay entries both arrive here with kind and key already set; any amount other
    // than kLevelPoints still leaves them refused.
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
