// The ledger types the server books and the amount it books for each, from its own rules: a first win of a
// shipped level, once every shipped level is won a capped number of replay gains a day, and one daily reward
// a day whose amount follows the server's own count of the streak; the client's entry after an accepted
// redemption, which books nothing of its own; and the referral rewards of both sides in the amount of the
// server's referral settings. Every type whose amount or right the server cannot check yet is refused by
// name.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

class SqlConnection;

// What a rule over the server's own records (offer campaigns, AdGate conversions) decides for one entry.
struct RecordDecision {
    bool accepted = false;
    int64_t points = 0; // the server's amount, whatever the request said
    std::string error;
};
// Called inside the ledger's write transaction with the device, the type's text after its prefix and the
// request's source ("app", "postback").
using RecordRule = std::function<RecordDecision(SqlConnection& conn, const std::string& device,
                                                const std::string& suffix, const std::string& source)>;

struct LedgerSettings {
    int levelCount = 0;         // shipped levels: level_1 to level_<levelCount> exist
    int replayGainsPerDay = 10; // replay gains a device may book per server day
};

enum class GainKind { Level, Replay, DailyReward, RedemptionEcho, Invited, Inviter, Record, DailyChallenge };

struct TypeCheck {
    bool accepted = false;
    std::string error; // the reply's text when refused
    GainKind kind = GainKind::Level;
    std::string onceKey;          // one booking per device and key
    int64_t points = 0;           // the amount the server books
    std::optional<int64_t> level; // N of "level_N"
    std::optional<int64_t> day;   // the date of "daily_reward_YYYY-MM-DD", in days since 1970-01-01
    // RedemptionEcho: the kind of redemption the client's entry follows ("pix", "paypal_national",
    // "paypal_international"); the redemption rules match it to the debit already booked.
    std::string redemptionKind;
    std::string code;    // Invited: the invite code the type names
    std::string invited; // Inviter: the device of the referral the type names
    std::string country; // Invited, Inviter: the country name the type ends with, when it has one
    const RecordRule* rule = nullptr; // for GainKind::Record: decides the amount from the server's records
    std::string suffix;               // for GainKind::Record: the type after its prefix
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
    // The redemption kind of "pix_transfer_", "paypal_" or "inter_paypal_" and a hash, or null.
    static const char* RedemptionKindOf(std::string_view type);
    // The once-key of every "i_was_indicated_" entry: one per device, whichever form of the type.
    static constexpr const char* kInvitedOnceKey = "i_was_indicated";
    static std::string InviterOnceKey(const std::string& invited) { return "i_indicated:" + invited; }

    const LedgerSettings& Settings() const { return settings; }

    // From now on types with this prefix book once per device by the rule's decision; a prefix that was
    // refused as unchecked is accepted from then on.
    void SetRecordRule(std::string prefix, RecordRule rule);

private:
    LedgerSettings settings;
    std::map<std::string, RecordRule, std::less<>> recordRules;
};

} // namespace Server
