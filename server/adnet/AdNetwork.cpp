/*
 * Simulates an ad network on top of database tables. Request looks up or creates the unit, derives
 * two draws from its seed, name and request count, and stores one row per request whatever the
 * outcome. A filled request also gets an advert id, and that id is the handle for the later steps,
 * which must come in order: Impression first, then Click or, for rewarded adverts, Complete. Set
 * changes a unit and starts its sequence again, and Report sums the stored rows together with the
 * rewards recorded for them.
 */
#include "server/adnet/AdNetwork.h"

#include "common/Hex.h"
#include "server/clock/Clock.h"
#include "server/store/SqlConnection.h"

#include <algorithm>
#include <map>

namespace Server::AdNetwork {

namespace {

// splitmix64: a fixed, well-mixed function of (seed, unit, draw), the same on every machine.
uint64_t Mix(uint64_t x) {
    // All arithmetic is unsigned 64-bit, so overflow wraps by definition. Changing a constant or a
    // shift would alter each unit's sequence, and a seed would no longer replay earlier runs.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t NameHash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    // Bytes are taken as unsigned char, so a name with bytes above 127 hashes alike whether plain
    // char is signed or not.
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// A permille in [0, 1000) for the draw-th request of the unit, and a second one independent of it.
std::pair<int64_t, int64_t> Draws(const Unit& u) {
    // Seed and name are mixed before the draw count is folded in, so two units with the same seed
    // follow different sequences. The state is only the stored count: the same seed, name and
    // count give the same pair again, even after a restart.
    const uint64_t base =
        Mix(static_cast<uint64_t>(u.seed) ^ NameHash(u.unit)) ^ static_cast<uint64_t>(u.draws);
    // The second draw mixes the first one's full 64 bits, not its remainder, so knowing the first
    // permille does not fix the second.
    const uint64_t a = Mix(base), b = Mix(a);
    return {static_cast<int64_t>(a % 1000), static_cast<int64_t>(b % 1000)};
}

// Reads by position, so kUnitColumns, this list and the member order of Unit must change together.
Unit Row(const SqlRow& r) {
    return {r.Text(0), r.Text(1), r.Int(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6)};
}

constexpr const char* kUnitColumns = "unit, format, fill_permille, fail_permille, delay_ms, seed, draws";

// The ForUpdate text ends the SELECT because both callers, Request and Set, go on to write the row
// they have just read.
std::optional<Unit> Find(SqlConnection& conn, const std::string& unit) {
    SqlRows rows = conn.Query(std::string("SELECT ") + kUnitColumns + " FROM adnet_units WHERE unit = $1" +
                                  conn.ForUpdate(),
                              {unit});
    if (rows.empty())
        return std::nullopt;
    return Row(rows[0]);
}

void Insert(SqlConnection& conn, const Unit& u) {
    conn.Exec("INSERT INTO adnet_units (unit, format, fill_permille, fail_permille, delay_ms, seed, draws) "
              "VALUES ($1, $2, $3, $4, $5, $6, $7)",
              {u.unit, u.format, u.fillPermille, u.failPermille, u.delayMs, u.seed, u.draws});
}

// Advert ids come from the database's own sequence and the unit, so they never repeat across restarts.
std::string AdIdFor(int64_t rowId, const Unit& u) {
    // The row id alone makes the text unique; the 16 hex digits only add a part that depends on
    // the unit's name. It must be given the id that the database returned for the inserted row.
    return "ad-" + std::to_string(rowId) + "-" +
           Common::Hex::Number(Mix(NameHash(u.unit) ^ rowId), Common::Hex::Case::Lower, 16);
}

} // namespace

bool IsFormat(const std::string& format) {
    return std::find(std::begin(kFormats), std::end(kFormats), format) != std::end(kFormats);
}

Answer Request(SqlConnection& conn, const std::string& unit, const std::string& format,
               const std::string& device) {
    std::optional<Unit> found = Find(conn, unit);
    if (!found) {
        // The fresh unit keeps the defaults of Unit, so its first request is always filled: every
        // draw is below 1000 and none is below 0.
        Unit fresh;
        fresh.unit = unit;
        fresh.format = format;
        Insert(conn, fresh);
        found = fresh;
    }
    Unit u = *found;
    // The draws use the count as it was read, so a unit's first request uses 0 and the stored
    // count then becomes 1. The count rises for failures and empty answers too, which keeps the
    // sequence in step with the requests.
    auto [failDraw, fillDraw] = Draws(u);
    conn.Exec("UPDATE adnet_units SET draws = draws + 1 WHERE unit = $1", {unit});
    Answer answer;
    // The answer carries the unit's own format; the one the caller asked for matters only when the
    // unit is created.
    answer.format = u.format;
    answer.delayMs = u.delayMs;
    // Failure is decided first and the fill rate applies to the rest. With fail 100 and fill 500,
    // draws (40, 320) fail, (700, 320) fill and (700, 640) give no fill, so about 45 percent of
    // requests are filled.
    answer.outcome = failDraw < u.failPermille   ? Outcome::Fail
                     : fillDraw < u.fillPermille ? Outcome::Fill
                                                 : Outcome::NoFill;
    const char* outcome = answer.outcome == Outcome::Fill   ? "fill"
                          : answer.outcome == Outcome::Fail ? "fail"
                                                            : "nofill";
    SqlRows inserted =
        conn.Query("INSERT INTO adnet_ads (unit, format, device_id, outcome, clicks, created_at) "
                   "VALUES ($1, $2, $3, $4, 0, $5) RETURNING id",
                   {unit, u.format, device, std::string(outcome), Clock::NowMs()});
    if (answer.outcome == Outcome::Fill) {
        // The advert id contains the row id, which exists only after the insert, hence the second
        // statement. Other outcomes get no id here.
        answer.adId = AdIdFor(inserted.at(0).Int(0), u);
        conn.Exec("UPDATE adnet_ads SET ad_id = $2 WHERE id = $1", {inserted[0].Int(0), answer.adId});
    }
    return answer;
}

std::vector<Unit> Units(SqlConnection& conn) {
    std::vector<Unit> out;
    for (const SqlRow& r :
         conn.Query(std::string("SELECT ") + kUnitColumns + " FROM adnet_units ORDER BY unit"))
        out.push_back(Row(r));
    return out;
}

std::string Set(SqlConnection& conn, const std::string& unit, const UnitChange& change) {
    // An absent value passes, since it means no change. The limits are in thousandths although the
    // message speaks of rates: a rate of 0.25 is 250 here.
    auto permille = [](const std::optional<int64_t>& v) { return !v || (*v >= 0 && *v <= 1000); };
    if (!permille(change.fillPermille) || !permille(change.failPermille))
        return "fill and fail are rates from 0 to 1";
    if (change.delayMs && (*change.delayMs < 0 || *change.delayMs > 60000))
        return "the delay is 0 to 60000 ms";
    if (change.format && !IsFormat(*change.format))
        return "the format is banner, interstitial, rewarded or appopen";
    std::optional<Unit> found = Find(conn, unit);
    if (!found && !change.format)
        return "unit '" + unit + "' has served nothing yet: name its --format to create it";
    Unit u = found.value_or(Unit{unit, *change.format});
    if (change.format)
        u.format = *change.format;
    // Absent values keep what the unit had, or the defaults of Unit when it is being created.
    u.fillPermille = change.fillPermille.value_or(u.fillPermille);
    u.failPermille = change.failPermille.value_or(u.failPermille);
    u.delayMs = change.delayMs.value_or(u.delayMs);
    u.seed = change.seed.value_or(u.seed);
    // With the count back at 0, setting the same seed and rates again replays the same outcomes
    // from the first request on.
    u.draws = 0;
    if (!found) {
        Insert(conn, u);
        return {};
    }
    conn.Exec("UPDATE adnet_units SET format = $2, fill_permille = $3, fail_permille = $4, delay_ms = $5, "
              "seed = $6, draws = 0 WHERE unit = $1",
              {u.unit, u.format, u.fillPermille, u.failPermille, u.delayMs, u.seed});
    return {};
}

std::optional<Served> Ad(SqlConnection& conn, const std::string& adId) {
    SqlRows rows =
        conn.Query("SELECT ad_id, unit, format, device_id, impression_at, completed_at FROM adnet_ads "
                   "WHERE ad_id = $1",
                   {adId});
    if (rows.empty())
        return std::nullopt;
    return Served{rows[0].Text(0), rows[0].Text(1),    rows[0].Text(2),
                  rows[0].Text(3), !rows[0].IsNull(4), rows[0].OptionalInt(5)};
}

std::string Impression(SqlConnection& conn, const std::string& adId) {
    auto ad = Ad(conn, adId);
    if (!ad)
        return "no advert " + adId + " was served";
    if (ad->shown)
        return "advert " + adId + " was already shown";
    conn.Exec("UPDATE adnet_ads SET impression_at = $2 WHERE ad_id = $1", {adId, Clock::NowMs()});
    return {};
}

std::string Click(SqlConnection& conn, const std::string& adId) {
    auto ad = Ad(conn, adId);
    if (!ad)
        return "no advert " + adId + " was served";
    if (!ad->shown)
        return "advert " + adId + " was not shown";
    conn.Exec("UPDATE adnet_ads SET clicks = clicks + 1 WHERE ad_id = $1", {adId});
    return {};
}

// An advert that was never shown cannot be completed, so Impression has to come first. The time
// stored here is what RewardCallbacks::Accept requires before it takes a reward.
bool Complete(SqlConnection& conn, const std::string& adId) {
    auto ad = Ad(conn, adId);
    if (!ad || ad->format != "rewarded" || !ad->shown || ad->completedAtMs)
        return false;
    conn.Exec("UPDATE adnet_ads SET completed_at = $2 WHERE ad_id = $1", {adId, Clock::NowMs()});
    return true;
}

std::vector<ReportRow> Report(SqlConnection& conn, int64_t sinceMs) {
    std::vector<ReportRow> out;
    // The left join keeps adverts without a reward, so they still count as requests. Grouping uses
    // the format stored with each advert: a unit whose format was changed yields one row for each
    // format it served in the period.
    SqlRows rows = conn.Query("SELECT a.unit, a.format, COUNT(*),"
                              " SUM(CASE WHEN a.outcome = 'fill' THEN 1 ELSE 0 END),"
                              " SUM(CASE WHEN a.outcome = 'fail' THEN 1 ELSE 0 END),"
                              " SUM(CASE WHEN a.impression_at IS NULL THEN 0 ELSE 1 END),"
                              " SUM(a.clicks),"
                              " SUM(CASE WHEN a.completed_at IS NULL THEN 0 ELSE 1 END),"
                              " SUM(CASE WHEN r.reward_id IS NULL THEN 0 ELSE 1 END)"
                              " FROM adnet_ads a LEFT JOIN adnet_rewards r ON r.reward_id = a.ad_id"
                              " WHERE a.created_at >= $1 GROUP BY a.unit, a.format ORDER BY a.unit, a.format",
                              {sinceMs});
    for (const SqlRow& r : rows)
        out.push_back(
            {r.Text(0), r.Text(1), r.Int(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6), r.Int(7), r.Int(8)});
    return out;
}

} // namespace Server::AdNetwork
