/*
 * Keeps the referral settings in a single database row and decides whether a moment falls within
 * the programme. Set reads the current values through Get, checks the change, merges it and writes
 * the whole row back. InProgramme works on settings the caller has already read and does not touch
 * the database.
 */
#include "server/referral/ReferralSettings.h"

#include "common/CalendarDay.h"
#include "server/clock/Clock.h"

namespace Server::ReferralSettings {

namespace {
constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;
} // namespace

Settings Get(SqlConnection& conn) {
    Settings s;
    SqlRows rows = conn.Query("SELECT reward_points, money_per_referral, level, threshold, programme_start, "
                              "programme_enabled FROM referral_settings WHERE id = 1");
    // Until a first Set stores the row, the defaults apply, and with them the programme is off.
    if (rows.empty())
        return s;
    s.rewardPoints = rows[0].Int(0);
    s.moneyPerReferral = rows[0].Int(1);
    s.level = rows[0].Int(2);
    s.threshold = rows[0].Int(3);
    s.programmeStart = rows[0].Text(4);
    s.programmeEnabled = rows[0].Int(5) != 0;
    return s;
}

std::optional<int64_t> ParseDay(const std::string& text) {
    return Common::CalendarDay::Parse(text);
}

std::string Set(SqlConnection& conn, const Change& change) {
    Settings s = Get(conn);
    // An absent value passes, since it leaves the stored one as it is; both bounds are allowed
    // values.
    auto within = [](const std::optional<int64_t>& value, int64_t low, int64_t high) {
        return !value || (*value >= low && *value <= high);
    };
    // The points are booked once per referral on each side; far above the level gains would be a typo.
    if (!within(change.rewardPoints, 0, 10000))
        return "the reward points are 0 to 10000";
    if (!within(change.moneyPerReferral, 0, 100000))
        return "the money per referral is 0 to 100000 centavos";
    if (!within(change.level, 1, 100000))
        return "the level is 1 or above";
    if (!within(change.threshold, 0, 10000000))
        return "the threshold is 0 to 10000000 centavos";
    if (change.programmeStart && !ParseDay(*change.programmeStart))
        return "the programme start is a real date written YYYY-MM-DD, not '" + *change.programmeStart + "'";
    // Merging starts only after every check has passed, so a refused change stores none of its
    // fields, not even the valid ones.
    s.rewardPoints = change.rewardPoints.value_or(s.rewardPoints);
    s.moneyPerReferral = change.moneyPerReferral.value_or(s.moneyPerReferral);
    s.level = change.level.value_or(s.level);
    s.threshold = change.threshold.value_or(s.threshold);
    s.programmeStart = change.programmeStart.value_or(s.programmeStart);
    s.programmeEnabled = change.programmeEnabled.value_or(s.programmeEnabled);
    // The fixed id 1 keeps the table at one row: the first call inserts it and later ones update
    // it.
    conn.Exec("INSERT INTO referral_settings (id, reward_points, money_per_referral, level, threshold, "
              "programme_start, programme_enabled, updated_at) VALUES (1, $1, $2, $3, $4, $5, $6, $7) "
              "ON CONFLICT (id) DO UPDATE SET reward_points = $1, money_per_referral = $2, level = $3, "
              "threshold = $4, programme_start = $5, programme_enabled = $6, updated_at = $7",
              {s.rewardPoints, s.moneyPerReferral, s.level, s.threshold, s.programmeStart,
               int64_t{s.programmeEnabled ? 1 : 0}, Clock::NowMs()});
    return {};
}

bool InProgramme(const Settings& settings, int64_t atMs) {
    if (!settings.programmeEnabled)
        return false;
    auto start = ParseDay(settings.programmeStart);
    // Whole days are compared, so the start day counts from its first millisecond. For a start of
    // 1970-01-02, day 1, 86399999 gives day 0 and is too early, while 86400000 gives day 1 and
    // counts. A start that does not parse keeps the programme closed.
    return start && atMs / kDayMs >= *start;
}

} // namespace Server::ReferralSettings
