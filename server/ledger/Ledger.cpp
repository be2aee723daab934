/*
 * Books point credits and debits as rows of the ledger table and keeps the matching balance in the
 * devices row, with queries that report on both. A booking locks the device's row, looks for an
 * earlier entry under the same once key, settles the right and the amount, then writes the entry
 * and the new balance. No function here begins or commits a transaction itself: the caller must
 * hold one around a booking, or the row lock ends early and entry and balance can part. Changes
 * the device has yet to learn of wait in adjustments, which are served first and acknowledged
 * later; the balance already includes them.
 */
#include "server/ledger/Ledger.h"

#include "server/clock/Clock.h"
#include "server/events/Challenges.h"
#include "server/packs/LevelPacks.h"
#include "server/referral/ReferralSettings.h"
#include "server/referral/Referrals.h"
#include "server/store/Store.h"

#include "common/DailyRewards.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <optional>
#include <vector>

namespace Server {

// Safe to call for a known device: the conflict clause leaves the existing row, its balance and
// its updated_at as they are, and two first requests arriving together end with one row.
void Ledger::EnsureDevice(SqlConnection& conn, const std::string& device, int64_t now) {
    conn.Exec("INSERT INTO devices (device_id, created_at, updated_at) VALUES ($1, $2, $2) "
              "ON CONFLICT (device_id) DO NOTHING",
              {device, now});
}

// One statement for a known device: a booking's cost is mostly per statement, and nearly every booking is
// for a device that has booked before. The row lock is what serialises concurrent requests of one device
// across server processes.
Ledger::LockedDevice Ledger::LockDevice(SqlConnection& conn, const std::string& device,
                                        const std::optional<std::string>& onceKey, int64_t now) {
    // The third column is what the device's own count is still ahead of the balance by, so debits
    // add and credits subtract: a waiting debit of 30 and a waiting credit of 10 give 20.
    // ForUpdate ends the statement because it locks the devices row that the outer SELECT reads.
    const std::string sql =
        "SELECT balance, (SELECT id FROM ledger WHERE device_id = $1 AND once_key = $2), "
        "(SELECT COALESCE(SUM(CASE WHEN kind = 'debit' THEN points ELSE -points END), 0) FROM adjustments "
        "WHERE device_id = $1 AND acknowledged_at IS NULL) "
        "FROM devices WHERE device_id = $1" +
        conn.ForUpdate();
    // A comparison with NULL is never true in SQL, so without a once key the subquery finds no
    // entry and the booking cannot count as a repeat.
    const SqlValue once = onceKey ? SqlValue{*onceKey} : SqlValue{nullptr};
    SqlRows rows = conn.Query(sql, {device, once});
    // A missing row cannot be locked, so a new device gets its row first and the same query then
    // runs again to lock it. The at(0) below relies on that second read finding the row.
    if (rows.empty()) {
        EnsureDevice(conn, device, now);
        rows = conn.Query(sql, {device, once});
    }
    const SqlRow& row = rows.at(0);
    LockedDevice locked;
    locked.balance = row.Int(0);
    // NULL here means that no entry has this once key; seen then stays empty, which the callers
    // take as leave to go on.
    if (!row.IsNull(1))
        locked.seen = row.Int(1);
    locked.unapplied = row.Int(2);
    return locked;
}

namespace {

// Dividing a clock reading by this gives a day number, and now - now % kDayMs gives the start of
// that day.
constexpr int64_t kDayMs = 24 * 60 * 60 * 1000;

// Every shipped level has its first win booked for the device: the right to replay gains.
bool AllLevelsWon(SqlConnection& conn, const std::string& device, int levelCount) {
    // With a count of 0 the IN list would be empty, and zero entries found would equal zero levels
    // wanted and pass as all won.
    if (levelCount <= 0)
        return false;
    std::string sql = "SELECT COUNT(*) FROM ledger WHERE device_id = $1 AND once_key IN (";
    std::vector<SqlValue> params{device};
    // $1 is the device, so level n is bound to $n+1: two levels give "($2, $3)" with level_1 and
    // level_2 as their values.
    for (int level = 1; level <= levelCount; ++level) {
        sql += (level > 1 ? ", $" : "$") + std::to_string(level + 1);
        params.emplace_back("level_" + std::to_string(level));
    }
    sql += ")";
    // The comparison relies on one entry per once key: a doubled level could make up for a missing
    // one, or push the count past levelCount and refuse a device that has won them all.
    return conn.Query(sql, params).at(0).Int(0) == levelCount;
}

// Without a current pack the list is empty, and Book passes it on to LevelCountWith as it is.
std::vector<int> CurrentPackLevels(SqlConnection& conn) {
    auto pack = LevelPacks::Current(conn);
    return pack ? pack->levels : std::vector<int>{};
}

// Replay gains are the only level entries whose type is as long as "level_" and a hash.
int64_t ReplayGainsSince(SqlConnection& conn, const std::string& device, int64_t sinceMs) {
    // The 6 is the length of "level_", so the length test is what separates a replay's hash from a
    // level number. An entry booked exactly at sinceMs counts.
    return conn
        .Query("SELECT COUNT(*) FROM ledger WHERE device_id = $1 AND source = 'app' AND type LIKE 'level_%' "
               "AND LENGTH(type) = $2 AND created_at >= $3",
               {device, int64_t{6 + EntryRules::kHashDigits}, sinceMs})
        .at(0)
        .Int(0);
}

// A reward collected offline waits in the device's outbox; after this long it is not paid any more.
constexpr int64_t kDailyRewardDaysLate = 30;

// The amount of the day's reward by the server's own count: the day after yesterday's reward, or day 1.
int64_t DailyRewardPoints(SqlConnection& conn, const std::string& device, int64_t day) {
    // Finds yesterday's reward through its once key and turns the booked amount back into its
    // place in the series with DayOf. The amounts in kPoints must therefore stay distinguishable,
    // or the series would continue from the wrong day.
    SqlRows rows = conn.Query("SELECT booked FROM ledger WHERE device_id = $1 AND once_key = $2",
                              {device, EntryRules::DailyRewardType(day - 1)});
    const auto& points = Common::DailyRewards::kPoints;
    int yesterday = rows.empty() ? 0 : Common::DailyRewards::DayOf(static_cast<int>(rows[0].Int(0)));
    // The array starts at 0, so yesterday's day number is already the index of today's amount: no
    // reward yesterday takes index 0, day 1, and day 3 yesterday takes index 3, day 4. After the
    // last day the remainder is 0 and the series starts again.
    return points[static_cast<size_t>(yesterday) % points.size()];
}

// The referral reward's right from the referral records, and who is credited: the invited device for its
// own code, the inviter (named by the referral's token, never by its identifier) once the invited device
// has reached the target level in this ledger. Empty error when the reward is due.
struct ReferralReward {
    std::string error;
    // The row to credit, which for an inviter differs from the request's device, since that field
    // then holds a referral token.
    std::string device;
    std::string type; // what the entry is booked as
    int64_t points = 0;
};

// Reads request.device in two ways: as the device's identifier for an invited player's reward, and
// as the referral token for an inviter's. Whatever is not Invited is handled as Inviter, so the
// caller must have checked the kind. Nothing is written here; Book takes over the device, type and
// points returned.
ReferralReward ReferralRewardOf(SqlConnection& conn, const TypeCheck& check, const LedgerRequest& request) {
    ReferralReward reward;
    const auto settings = ReferralSettings::Get(conn);
    // Filled in before the checks, so a refused reward carries points too: look at error first.
    reward.points = settings.rewardPoints;
    if (check.kind == GainKind::Invited) {
        auto referral = Referrals::OfInvited(conn, request.device);
        // The code in the entry's type must be the one on record for this device, so naming some
        // other code earns nothing.
        if (!referral || referral->code != check.code) {
            reward.error = "no invite code " + check.code + " was accepted for this device";
            return reward;
        }
        reward.device = request.device;
        reward.type = request.type;
        return reward;
    }
    auto referral = Referrals::ByToken(conn, request.device);
    if (!referral) {
        reward.error = "an inviter's reward names the inviter by its referral token";
        return reward;
    }
    // Ties the token to the player named in the type; otherwise one referral's token could claim
    // the reward for another's progress.
    if (referral->invited != check.invited) {
        reward.error = "the reward names another device than the one this inviter referred";
        return reward;
    }
    // last_level is raised by Book from level wins, while a level the device merely reports goes
    // to reported_level and does not count here. A player without a devices row has not reached
    // the target.
    SqlRows level = conn.Query("SELECT last_level FROM devices WHERE device_id = $1", {referral->invited});
    if (level.empty() || level[0].Int(0) < settings.level) {
        reward.error = "the referred player has not reached level " + std::to_string(settings.level);
        return reward;
    }
    // From here on the inviter's real identifier is used, so that Book locks and credits the right
    // row. With token T and country C the type below becomes "i_indicated_T_C", and without a
    // country "i_indicated_T".
    reward.device = referral->inviter;
    // The inviter's own statement shows the entry: the invited device's identifier stays out of it.
    reward.type = "i_indicated_" + referral->token + (check.country.empty() ? "" : "_" + check.country);
    return reward;
}

// What an entry's kind decides beyond its type: the right to it and, for some kinds, the amount, both from
// the server's own records. Empty error when the entry may be booked; no points when the type's amount
// stands.
struct KindDecision {
    std::string error;
    // Empty means that the amount Book already holds stands; a value, even 0, replaces it.
    std::optional<int64_t> points;
};

// Book calls this with the device's row locked and after the repeat check. The lock keeps a second
// request of the same device from using up the same daily allowance in between, and a retry of an
// entry already booked is answered as a repeat even when the right to it has since lapsed.
KindDecision DecideByKind(SqlConnection& conn, const EntryRules& rules, const TypeCheck& check,
                          const LedgerRequest& request, int64_t now, int levelCount) {
    switch (check.kind) {
    case GainKind::DailyReward: {
        // If today is day 100, days 70 to 101 are accepted; 69 is too late and 102 too early. The
        // day is read without a test for presence, so rules.Check must have set it for this kind.
        const int64_t today = now / kDayMs;
        // A day ahead is allowed for the player's time zone; the server's clock is the judge, not the
        // device's.
        if (*check.day > today + 1 || *check.day < today - kDailyRewardDaysLate)
            return {"the daily reward of " + request.type.substr(13) + " is not of the last " +
                        std::to_string(kDailyRewardDaysLate) + " days",
                    std::nullopt};
        return {"", DailyRewardPoints(conn, request.device, *check.day)};
    }
    case GainKind::DailyChallenge: {
        auto answer = Challenges::AnswerOf(conn, request.device, *check.challenge);
        if (!answer)
            return {"challenge " + std::to_string(*check.challenge) + " has no answer of this device",
                    std::nullopt};
        // The points come from the stored answer, so the amount in the request has no effect.
        return {"", answer->points};
    }
    case GainKind::Replay:
        if (!AllLevelsWon(conn, request.device, levelCount))
            return {"a replay gain needs the first win of every shipped level first", std::nullopt};
        // The entry being decided is not in the ledger yet, hence >=: with a limit of 5, four
        // booked gains let a fifth through and five refuse the next. The day starts by the
        // server's clock.
        if (ReplayGainsSince(conn, request.device, now - now % kDayMs) >= rules.Settings().replayGainsPerDay)
            return {"the replay gains of today (" + std::to_string(rules.Settings().replayGainsPerDay) +
                        ") are all booked",
                    std::nullopt};
        return {};
    // check.rule is called without a test, so an accepted check of this kind must carry one.
    case GainKind::Record: {
        // The amount and the right come from the server's records, never from the request.
        RecordDecision decision = (*check.rule)(conn, request.device, check.suffix, request.source);
        if (!decision.accepted)
            return {decision.error, std::nullopt};
        return {"", decision.points};
    }
    // Nothing more to decide: a level keeps the amount from rules.Check, the two referral kinds
    // got theirs from ReferralRewardOf, and Book turns a redemption echo away before it gets here.
    case GainKind::Level:
    case GainKind::RedemptionEcho:
    case GainKind::Invited:
    case GainKind::Inviter:
        return {};
    }
    // Reached only by a value that none of the cases names. Leaving out a default lets compilers
    // warn when a new kind is not handled above.
    return {};
}

} // namespace

// Refusals come back in result.error, before any ledger entry or balance change is written, though
// a new device may already have gained its empty row. The order matters: the referral step can
// change which device is credited, so it precedes the lock, and the repeat check precedes the
// checks of right and balance.
LedgerResult Ledger::Book(SqlConnection& conn, const EntryRules& rules, const LedgerRequest& request) {
    LedgerResult result;
    // An operator's entry skips the type rules and gets no once key, so the same operator request
    // sent twice books two entries.
    bool byOperator = request.source == "operator";
    std::optional<std::string> onceKey;
    std::optional<int64_t> level;
    int64_t points = request.points;
    int levelCount = rules.Settings().levelCount;
    TypeCheck check;
    if (byOperator) {
        bool credit = request.type == kOperatorCredit;
        bool debit = request.type == kOperatorDebit;
        // The sign must agree with the type, and 0 is refused for both: a debit of 50 arrives as
        // -50.
        if ((!credit && !debit) || (credit && request.points <= 0) || (debit && request.points >= 0)) {
            result.error = "an operator entry is a positive credit or a negative debit";
            return result;
        }
    } else {
        // The count with the current pack's levels serves both the type check and, further down,
        // the test that all levels are won, so the two agree on which levels exist.
        levelCount = rules.LevelCountWith(CurrentPackLevels(conn));
        check = rules.Check(request.type, request.points, levelCount);
        if (!check.accepted) {
            result.error = check.error;
            return result;
        }
        // Its debit was booked with the redemption; booking the client's entry here would take it twice.
        if (check.kind == GainKind::RedemptionEcho) {
            result.error = "a redemption entry is matched by the redemption rules, not booked";
            return result;
        }
        onceKey = check.onceKey;
        level = check.level;
        // From here on the checked amount is used; the requested one is kept only for the entry's
        // requested column.
        points = check.points;
    }

    std::string device = request.device;
    std::string type = request.type;
    // For an operator's entry check was never filled in, so its kind must not be read.
    if (!byOperator && (check.kind == GainKind::Invited || check.kind == GainKind::Inviter)) {
        ReferralReward reward = ReferralRewardOf(conn, check, request);
        if (!reward.error.empty()) {
            result.error = reward.error;
            return result;
        }
        // The once key stays the one rules.Check gave, although device and type change: the repeat
        // check looks for that key among the entries of the credited device.
        device = reward.device;
        type = reward.type;
        points = reward.points;
    }

    // Read once, so the day limits, the entry, the devices row and the adjustment all use the same
    // moment.
    int64_t now = Clock::NowMs();
    const LockedDevice locked = LockDevice(conn, device, onceKey, now);
    int64_t balance = locked.balance;
    result.balance = balance;
    result.unapplied = locked.unapplied;
    // A retry gets the first entry's id and the current balance, and nothing is written. The
    // client can then settle an entry whose first answer was lost.
    if (locked.seen) {
        result.outcome = LedgerOutcome::Repeat;
        result.entryId = *locked.seen;
        return result;
    }
    if (!byOperator) {
        const KindDecision decision = DecideByKind(conn, rules, check, request, now, levelCount);
        if (!decision.error.empty()) {
            result.error = decision.error;
            return result;
        }
        // Must come before the balance checks, which have to judge the amount that is really
        // booked.
        points = decision.points.value_or(points);
    }
    // The balance may fall to exactly 0 but no lower: from 100, a debit of 100 passes and one of
    // 101 is refused.
    int64_t next = balance + points;
    if (next < 0) {
        result.error = "insufficient balance";
        return result;
    }
    if (next > INT32_MAX) {
        result.error = "balance would exceed the largest amount";
        return result;
    }

    // NULL rather than empty text keeps entries without a once key out of the grouping in
    // RepeatedOneOffs.
    SqlValue once = onceKey ? SqlValue{*onceKey} : SqlValue{nullptr};
    SqlValue reason = request.reason.empty() ? SqlValue{nullptr} : SqlValue{request.reason};
    // requested keeps what the client asked for, booked what the balance moves by. Inconsistencies
    // adds up booked, so it must match the change made to devices.balance below.
    SqlRows inserted = conn.Query(
        "INSERT INTO ledger (device_id, type, requested, booked, once_key, source, reason, created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) RETURNING id",
        {device, type, request.points, points, once, request.source, reason, now});
    result.entryId = inserted.at(0).Int(0);
    // The server's last level is the highest level it saw won, never the client's word.
    conn.Exec("UPDATE devices SET balance = $2, last_level = CASE WHEN $3 > last_level THEN $3 ELSE "
              "last_level END, "
              "updated_at = $4 WHERE device_id = $1",
              {device, next, level.value_or(0), now});
    // The adjustment stores the size without a sign and leaves the direction to kind: -50 becomes
    // a debit of 50.
    if (byOperator) {
        // The device learns of server-side changes through the verify/acknowledge rounds of its sync.
        conn.Exec("INSERT INTO adjustments (device_id, kind, points, ledger_id, created_at) VALUES ($1, $2, "
                  "$3, $4, $5)",
                  {request.device, std::string(points < 0 ? "debit" : "credit"),
                   points < 0 ? -points : points, result.entryId, now});
        // Brings the figure read under the lock up to date with the row just added, using the same
        // signs as LockDevice: a debit of -50 raises it by 50, a credit of 20 lowers it by 20.
        result.unapplied -= points;
    }
    result.outcome = LedgerOutcome::Booked;
    result.booked = points;
    result.balance = next;
    return result;
}

// Books an entry that the server itself decided on. The type doubles as the once key, so a device
// gets one entry per type and a second call returns Repeat; something that may happen repeatedly
// needs a distinct type each time. The type rules are not consulted and last_level is not touched,
// so right and amount are the caller's to settle.
LedgerResult Ledger::BookServerEntry(SqlConnection& conn, const std::string& device, const std::string& type,
                                     int64_t points, const std::string& reason, bool tellDevice) {
    LedgerResult result;
    const int64_t now = Clock::NowMs();
    const LockedDevice locked = LockDevice(conn, device, type, now);
    const int64_t balance = locked.balance;
    result.balance = balance;
    result.unapplied = locked.unapplied;
    if (locked.seen) {
        result.outcome = LedgerOutcome::Repeat;
        result.entryId = *locked.seen;
        return result;
    }
    // The same bounds as in Book: 0 and INT32_MAX are both allowed as the new balance.
    const int64_t next = balance + points;
    if (next < 0) {
        result.error = "insufficient balance";
        return result;
    }
    if (next > INT32_MAX) {
        result.error = "balance would exceed the largest amount";
        return result;
    }
    SqlValue why = reason.empty() ? SqlValue{nullptr} : SqlValue{reason};
    result.entryId =
        conn.Query("INSERT INTO ledger (device_id, type, requested, booked, once_key, source, "
                   "reason, created_at) VALUES ($1, $2, $3, $3, $2, 'server', $4, $5) RETURNING id",
                   {device, type, points, why, now})
            .at(0)
            .Int(0);
    conn.Exec("UPDATE devices SET balance = $2, updated_at = $3 WHERE device_id = $1", {device, next, now});
    // An entry of 0 points is still booked, which uses up its once key, but it leaves the device
    // nothing to apply.
    if (tellDevice && points != 0) {
        conn.Exec("INSERT INTO adjustments (device_id, kind, points, ledger_id, created_at) VALUES ($1, $2, "
                  "$3, $4, $5)",
                  {device, std::string(points < 0 ? "debit" : "credit"), points < 0 ? -points : points,
                   result.entryId, now});
        result.unapplied -= points;
    }
    result.outcome = LedgerOutcome::Booked;
    result.booked = points;
    result.balance = next;
    return result;
}

// Takes the locks in the order given and holds them until the transaction ends. Callers must pass
// the devices in one common order, such as sorted, or two transactions could each wait for a row
// the other holds.
void Ledger::LockDevices(SqlConnection& conn, const std::vector<std::string>& devices) {
    int64_t now = Clock::NowMs();
    for (const std::string& device : devices) {
        // A row must exist to be locked, so unknown devices are created first.
        EnsureDevice(conn, device, now);
        conn.Query("SELECT 1 FROM devices WHERE device_id = $1" + conn.ForUpdate(), {device});
    }
}

void Ledger::PushUser(SqlConnection& conn, const UserPush& push) {
    int64_t now = Clock::NowMs();
    // Without the row the UPDATE would match nothing and the push of a new device would be lost
    // without an error.
    EnsureDevice(conn, push.device, now);
    // The level and the invite code are the server's own records (levels it saw won, codes it issued): the
    // push only reports what the device holds.
    conn.Exec("UPDATE devices SET reported_level = $2, reported_points = $3, daily_reward_day = $4, "
              "updated_at = $5 WHERE device_id = $1",
              {push.device, push.lastLevel, push.reportedPoints, push.dailyRewardDay, now});
}

void Ledger::StoreSession(SqlConnection& conn, const std::string& device) {
    int64_t now = Clock::NowMs();
    EnsureDevice(conn, device, now);
    // Adding inside the statement, rather than reading and writing back, keeps two sessions stored
    // at once from counting as one.
    conn.Exec("UPDATE devices SET sessions = sessions + 1, updated_at = $2 WHERE device_id = $1",
              {device, now});
}

namespace {
// These words must match the ones Book and BookServerEntry write and the literals in the sums, or
// adjustments would go unfound.
std::string KindText(AdjustmentKind kind) {
    return kind == AdjustmentKind::Debit ? "debit" : "credit";
}
} // namespace

// Marks what waits as served and returns its sum. Until it is acknowledged, a further call returns
// the same points again plus any added since, so a lost answer costs nothing. The balance does not
// move, as it changed when the entry was booked.
int64_t Ledger::ServeAdjustments(SqlConnection& conn, const std::string& device, AdjustmentKind kind) {
    conn.Exec(
        "UPDATE adjustments SET served = 1 WHERE device_id = $1 AND kind = $2 AND acknowledged_at IS NULL",
        {device, KindText(kind)});
    // The served test leaves out an adjustment that another transaction commits between the two
    // statements: it was not marked, so it must not be in the sum either.
    SqlRows rows = conn.Query("SELECT COALESCE(SUM(points), 0) FROM adjustments "
                              "WHERE device_id = $1 AND kind = $2 AND acknowledged_at IS NULL AND served = 1",
                              {device, KindText(kind)});
    return rows.at(0).Int(0);
}

// Closes only what was served before. If debits of 30 and 20 were served and one of 10 was booked
// afterwards, this returns 50 and the 10 waits for the next round. A second call finds nothing
// open and returns 0.
int64_t Ledger::AcknowledgeAdjustments(SqlConnection& conn, const std::string& device, AdjustmentKind kind) {
    SqlRows rows = conn.Query("UPDATE adjustments SET acknowledged_at = $3 "
                              "WHERE device_id = $1 AND kind = $2 AND acknowledged_at IS NULL AND served = 1 "
                              "RETURNING points",
                              {device, KindText(kind), Clock::NowMs()});
    int64_t sum = 0;
    for (const SqlRow& row : rows)
        sum += row.Int(0);
    return sum;
}

void Ledger::SetSystemStatus(SqlConnection& conn, const SystemStatusRecord& status) {
    // The table holds a single row, id 1: the first call inserts it and later ones overwrite all
    // its fields.
    conn.Exec("INSERT INTO system_status (id, active, type, title, text, updated_at) VALUES (1, $1, $2, $3, "
              "$4, $5) "
              "ON CONFLICT (id) DO UPDATE SET active = excluded.active, type = excluded.type, "
              "title = excluded.title, text = excluded.text, updated_at = excluded.updated_at",
              {int64_t{status.active ? 1 : 0}, status.type, status.title, status.text, Clock::NowMs()});
}

namespace {
// ToDevice reads these columns by position, so a change of order here needs the same change there.
// A query using them must name the devices table d.
const char* kDeviceColumns =
    "d.device_id, d.balance, d.last_level, d.sessions, d.reported_points, d.daily_reward_day, d.invite_code, "
    "d.updated_at, (SELECT COUNT(*) FROM ledger l WHERE l.device_id = d.device_id), d.reported_level";

DeviceRecord ToDevice(const SqlRow& row) {
    DeviceRecord d;
    d.device = row.Text(0);
    d.balance = row.Int(1);
    d.lastLevel = row.Int(2);
    d.sessions = row.Int(3);
    // These fields stay unset when the column is NULL, which keeps "never reported" apart from a
    // reported 0.
    if (!row.IsNull(4))
        d.reportedPoints = row.Int(4);
    if (!row.IsNull(5))
        d.dailyRewardDay = row.Int(5);
    d.inviteCode = row.Text(6);
    d.updatedAtMs = row.Int(7);
    d.entries = row.Int(8);
    if (!row.IsNull(9))
        d.reportedLevel = row.Int(9);
    return d;
}
} // namespace

std::optional<DeviceRecord> Ledger::Device(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query(
        std::string("SELECT ") + kDeviceColumns + " FROM devices d WHERE d.device_id = $1", {device});
    if (rows.empty())
        return std::nullopt;
    return ToDevice(rows[0]);
}

// Undoes the changes the device has not acknowledged, served or not. A balance of 70 after an open
// debit of 50 and an open credit of 20 gives 70 + 50 - 20 = 100. An unknown device gives 0, the
// same as an empty balance.
int64_t Ledger::BalanceBeforeAdjustments(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query("SELECT d.balance"
                              " + COALESCE((SELECT SUM(points) FROM adjustments a WHERE a.device_id = "
                              "d.device_id AND a.kind = 'debit'"
                              "   AND a.acknowledged_at IS NULL), 0)"
                              " - COALESCE((SELECT SUM(points) FROM adjustments a WHERE a.device_id = "
                              "d.device_id AND a.kind = 'credit'"
                              "   AND a.acknowledged_at IS NULL), 0)"
                              " FROM devices d WHERE d.device_id = $1",
                              {device});
    return rows.empty() ? 0 : rows[0].Int(0);
}

std::vector<LedgerEntry> Ledger::Entries(SqlConnection& conn, const std::string& device, int64_t limit) {
    // Ids order the entries, newest first, so entries booked in the same millisecond still come in
    // a fixed order.
    SqlRows rows =
        conn.Query("SELECT id, device_id, type, source, reason, requested, booked, created_at FROM ledger "
                   "WHERE device_id = $1 ORDER BY id DESC LIMIT $2",
                   {device, limit});
    std::vector<LedgerEntry> entries;
    for (const SqlRow& row : rows)
        entries.push_back(LedgerEntry{row.Int(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4),
                                      row.Int(5), row.Int(6), row.Int(7)});
    return entries;
}

std::vector<DeviceRecord> Ledger::TopDevices(SqlConnection& conn, int64_t limit) {
    // The device identifier breaks ties, so devices with equal balances keep their places between
    // calls.
    SqlRows rows = conn.Query(std::string("SELECT ") + kDeviceColumns +
                                  " FROM devices d ORDER BY d.balance DESC, d.device_id LIMIT $1",
                              {limit});
    std::vector<DeviceRecord> devices;
    for (const SqlRow& row : rows)
        devices.push_back(ToDevice(row));
    return devices;
}

SystemStatusRecord Ledger::SystemStatus(SqlConnection& conn) {
    SqlRows rows = conn.Query("SELECT active, type, title, text FROM system_status WHERE id = 1");
    SystemStatusRecord status;
    // Before the first SetSystemStatus there is no row, and the record goes back with its default
    // values.
    if (!rows.empty()) {
        status.active = rows[0].Int(0) != 0;
        status.type = rows[0].Text(1);
        status.title = rows[0].Text(2);
        status.text = rows[0].Text(3);
    }
    return status;
}

// SUM over no rows is NULL, hence the COALESCE in each total. Debits are reported as positive
// amounts, and the pending sums cover adjustments not yet acknowledged, whether served or not.
LedgerStats Ledger::Stats(SqlConnection& conn) {
    LedgerStats s;
    SqlRows d = conn.Query("SELECT COUNT(*), COALESCE(SUM(balance), 0) FROM devices");
    s.devices = d.at(0).Int(0);
    s.totalBalance = d.at(0).Int(1);
    SqlRows l = conn.Query("SELECT COUNT(*), COALESCE(SUM(CASE WHEN booked > 0 THEN booked ELSE 0 END), 0), "
                           "COALESCE(SUM(CASE WHEN booked < 0 THEN -booked ELSE 0 END), 0) FROM ledger");
    s.entries = l.at(0).Int(0);
    s.credited = l.at(0).Int(1);
    s.debited = l.at(0).Int(2);
    SqlRows a = conn.Query("SELECT COALESCE(SUM(CASE WHEN kind = 'debit' THEN points ELSE 0 END), 0), "
                           "COALESCE(SUM(CASE WHEN kind = 'credit' THEN points ELSE 0 END), 0) "
                           "FROM adjustments WHERE acknowledged_at IS NULL");
    s.pendingDebits = a.at(0).Int(0);
    s.pendingCredits = a.at(0).Int(1);
    return s;
}

// Lists the devices that break the main rule of the ledger: the balance equals the sum of the
// booked amounts. A device without entries must stand at 0. An empty list means that all agree.
std::vector<std::string> Ledger::Inconsistencies(SqlConnection& conn) {
    SqlRows rows = conn.Query("SELECT d.device_id FROM devices d "
                              "WHERE d.balance <> COALESCE((SELECT SUM(booked) FROM ledger l "
                              "WHERE l.device_id = d.device_id), 0) ORDER BY d.device_id");
    std::vector<std::string> devices;
    for (const SqlRow& row : rows)
        devices.push_back(row.Text(0));
    return devices;
}

std::vector<std::string> Ledger::RepeatedOneOffs(SqlConnection& conn) {
    // Level entries booked before their types were held to one spelling may name one level twice
    // ("level_01" beside "level_1"), so they are compared by the level or hash they name.
    SqlRows rows =
        conn.Query("SELECT device_id, type FROM ledger WHERE source = 'app' AND type LIKE 'level_%' "
                   "ORDER BY device_id, id");
    std::map<std::pair<std::string, std::string>, int> seen;
    for (const SqlRow& row : rows) {
        std::string type = row.Text(1);
        // The LIKE pattern needs at least six characters, so substr cannot throw; a bare "level_"
        // leaves rest empty and is compared as written.
        std::string rest = type.substr(6);
        std::string key = type;
        // Hashes that differ only in upper and lower case count as the same replay.
        if (EntryRules::IsReplayType(type)) {
            std::transform(key.begin(), key.end(), key.begin(),
                           [](unsigned char c) { return std::tolower(c); });
        } else if (!rest.empty() &&
                   std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            // Leading zeros are dropped, so "level_010" becomes "level_10"; a number of zeros
            // alone has no other digit to find and becomes "level_0".
            size_t digits = rest.find_first_not_of('0');
            key = "level_" + (digits == std::string::npos ? std::string("0") : rest.substr(digits));
        }
        ++seen[{row.Text(0), key}];
    }
    // Types that start like a level are left out, as the pass above has compared them by the level
    // they name. The others are compared by their once key as stored.
    SqlRows keyed = conn.Query("SELECT device_id, once_key FROM ledger WHERE once_key IS NOT NULL AND "
                               "type NOT LIKE 'level_%' GROUP BY device_id, once_key HAVING COUNT(*) > 1");
    // Each line is the device, a space and the repeated key: first the levels, sorted by device
    // and key through the map, then the other keys in the order the query returns them.
    std::vector<std::string> repeated;
    for (const auto& [key, count] : seen)
        if (count > 1)
            repeated.push_back(key.first + " " + key.second);
    for (const SqlRow& row : keyed)
        repeated.push_back(row.Text(0) + " " + row.Text(1));
    return repeated;
}

} // namespace Server
