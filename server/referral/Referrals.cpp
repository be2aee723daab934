/*
 * Records which device invited which and answers questions about those records. Refer runs its
 * checks from the device's own referral to the code's owner, then lets the insert decide between
 * concurrent requests; Settled words the result both for a referral found at the start and for an
 * insert that lost. Rows are read through one column list and one converter, so the lookups and
 * List return the same shape.
 */
#include "server/referral/Referrals.h"

#include "common/InviteCode.h"
#include "server/clock/Clock.h"
#include "server/referral/InviteCodes.h"
#include "server/referral/ReferralRandom.h"

namespace Server::Referrals {

namespace {

// ToReferral reads these columns by position, so a change of order here must be made there too.
constexpr const char* kColumns = "invited_device, inviter_device, code, token, programme, created_at";

Referral ToReferral(const SqlRow& row) {
    return Referral{row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Int(4) != 0, row.Int(5)};
}

std::optional<Referral> One(SqlRows rows) {
    if (rows.empty())
        return std::nullopt;
    return ToReferral(rows[0]);
}

// One key for the two devices whichever referred the other: a second row for the pair, the mutual
// referral, is refused by the table itself.
std::string PairKey(const std::string& a, const std::string& b) {
    // Devices "a" and "b" give "a b" in either order, so both directions collide on the same key.
    return a < b ? a + " " + b : b + " " + a;
}

// With no referral of this device, the insert can only have lost to the pair's row in the other
// direction, hence Mutual. The stored token goes back only for the same code; another code learns
// nothing of the existing inviter.
ReferResult Settled(const std::optional<Referral>& mine, const std::string& code) {
    if (!mine)
        return {Outcome::Mutual, {}};
    if (mine->code == code)
        return {Outcome::Repeat, mine->token};
    return {Outcome::AlreadyReferred, {}};
}

} // namespace

std::optional<Referral> OfInvited(SqlConnection& conn, const std::string& invited) {
    return One(conn.Query(std::string("SELECT ") + kColumns + " FROM referrals WHERE invited_device = $1",
                          {invited}));
}

std::optional<Referral> ByToken(SqlConnection& conn, const std::string& token) {
    return One(conn.Query(std::string("SELECT ") + kColumns + " FROM referrals WHERE token = $1", {token}));
}

ReferResult Refer(SqlConnection& conn, const std::string& invited, const std::string& code,
                  const ReferralSettings::Settings& settings) {
    // Checked before the code itself, so a retry gets its first token back and a device already
    // referred is told so even when the new code is malformed.
    if (auto mine = OfInvited(conn, invited))
        return Settled(mine, code);
    if (!Common::InviteCode::IsCode(code))
        return {Outcome::UnknownCode, {}};
    auto inviter = InviteCodes::DeviceOf(conn, code);
    if (!inviter)
        return {Outcome::UnknownCode, {}};
    // The server's own record of this device's code, whatever code the app says is its own.
    if (*inviter == invited)
        return {Outcome::OwnCode, {}};
    // Catches a mutual referral already on record; one being written at the same moment is caught
    // by the pair key at the insert.
    if (auto theirs = OfInvited(conn, *inviter); theirs && theirs->inviter == invited)
        return {Outcome::Mutual, {}};
    // One reading of the clock serves both the programme flag and created_at, so they cannot
    // disagree around midnight of the start day. The flag is stored, so later settings do not
    // change it.
    const int64_t now = Clock::NowMs();
    const std::string token = ReferralRandom::Token();
    SqlRows inserted =
        conn.Query("INSERT INTO referrals (invited_device, inviter_device, code, pair_key, token, programme, "
                   "created_at) "
                   "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT DO NOTHING RETURNING token",
                   {invited, *inviter, code, PairKey(invited, *inviter), token,
                    int64_t{ReferralSettings::InProgramme(settings, now) ? 1 : 0}, now});
    if (!inserted.empty())
        return {Outcome::Accepted, token};
    // A concurrent request got there first: this device's referral, or the pair's other way round.
    return Settled(OfInvited(conn, invited), code);
}

std::string OutcomeText(Outcome outcome) {
    switch (outcome) {
    case Outcome::Accepted:
    // A repeat reads the same as the first acceptance, so a client that lost the reply can simply
    // send again.
    case Outcome::Repeat:
        return "accepted";
    case Outcome::UnknownCode:
        return "unknown invite code";
    case Outcome::OwnCode:
        return "a device cannot enter its own invite code";
    case Outcome::Mutual:
        return "the code belongs to a device this device referred";
    case Outcome::AlreadyReferred:
        return "this device was already referred";
    }
    return "refused";
}

std::vector<Referral> List(SqlConnection& conn, const std::optional<std::string>& device) {
    std::string sql = std::string("SELECT ") + kColumns + " FROM referrals";
    std::vector<SqlValue> params;
    if (device) {
        sql += " WHERE invited_device = $1 OR inviter_device = $1";
        params.emplace_back(*device);
    }
    // The device breaks ties between equal times, which keeps the order stable from call to call.
    sql += " ORDER BY created_at, invited_device";
    std::vector<Referral> out;
    for (const SqlRow& row : conn.Query(sql, params))
        out.push_back(ToReferral(row));
    return out;
}

int FlowStatus(const std::optional<Referral>& referral, bool pixDataSent) {
    if (!referral)
        return 0;
    // Outside the programme the Pix data makes no difference: the status is 3 either way.
    if (!referral->programme)
        return 3;
    return pixDataSent ? 2 : 1;
}

Stats Count(SqlConnection& conn) {
    Stats s;
    s.codes = conn.Query("SELECT COUNT(*) FROM invite_codes").at(0).Int(0);
    // SUM over an empty table is NULL, so COALESCE turns it into 0.
    SqlRows r = conn.Query("SELECT COUNT(*), COALESCE(SUM(programme), 0) FROM referrals");
    s.referrals = r.at(0).Int(0);
    s.programmeReferrals = r.at(0).Int(1);
    // The underscores are escaped because LIKE takes a bare one as any character. The two patterns
    // cannot both match a row, as "was" or "indicated" follows the first underscore. The booked
    // sum is wider than the two counts: it takes in every app row whose type starts with "i_".
    SqlRows l =
        conn.Query("SELECT COALESCE(SUM(CASE WHEN type LIKE 'i\\_was\\_indicated\\_%' ESCAPE '\\' "
                   "THEN 1 ELSE 0 END), 0), "
                   "COALESCE(SUM(CASE WHEN type LIKE 'i\\_indicated\\_%' ESCAPE '\\' THEN 1 ELSE 0 "
                   "END), 0), COALESCE(SUM(booked), 0) FROM ledger WHERE type LIKE 'i\\_%' ESCAPE '\\' "
                   "AND source = 'app'");
    s.invitedRewards = l.at(0).Int(0);
    s.inviterRewards = l.at(0).Int(1);
    s.pointsBooked = l.at(0).Int(2);
    return s;
}

} // namespace Server::Referrals
