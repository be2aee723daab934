#include "server/ledger/EntryRules.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Server {

namespace {

constexpr std::string_view kLevelPrefix = "level_";

// Their amounts (offers, invites, challenges) or rights (payouts) come from records this server does not keep
// yet; booking them on the client's word would let anyone invent points.
constexpr std::array<const char*, 7> kUnchecked = {"offerwall_",       "i_was_indicated_", "i_indicated_",
                                                   "daily_challenge_", "pix_transfer_",    "inter_paypal_",
                                                   "paypal_"};

} // namespace

std::optional<int64_t> EntryRules::LevelNumber(std::string_view type) {
    if (!type.starts_with(kLevelPrefix))
        return std::nullopt;
    std::string_view digits = type.substr(kLevelPrefix.size());
    // Canonical only: "level_01", "level_+1" or "level_1a" would otherwise book level 1 again.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int64_t n = 0;
    for (char c : digits)
        n = n * 10 + (c - '0');
    return n;
}

bool EntryRules::IsReplayType(std::string_view type) {
    if (!type.starts_with(kLevelPrefix) || type.size() != kLevelPrefix.size() + kHashDigits)
        return false;
    std::string_view hash = type.substr(kLevelPrefix.size());
    return std::all_of(hash.begin(), hash.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

const char* EntryRules::UncheckedPrefix(std::string_view type) {
    for (const char* prefix : kUnchecked)
        if (type.starts_with(prefix))
            return prefix;
    return nullptr;
}

TypeCheck EntryRules::Check(std::string_view type, int64_t requested) const {
    TypeCheck check;
    const std::string quoted = "'" + std::string(type) + "'";
    if (const char* prefix = UncheckedPrefix(type)) {
        check.error = std::string("ledger type ") + quoted +
                      " is not accepted: the server cannot yet check the "
                      "amount or the right of \"" +
                      prefix + "\" entries";
        return check;
    }
    if (IsReplayType(type)) {
        check.kind = GainKind::Replay;
        std::string key(type);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        check.onceKey = key;
    } else if (auto level = LevelNumber(type)) {
        if (*level > settings.levelCount) {
            check.error = "ledger type " + quoted + " names no shipped level (levels 1 to " +
                          std::to_string(settings.levelCount) + " exist)";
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
