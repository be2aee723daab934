/*
 * Ranks the members of tournament groups by counting their booked first wins in the ledger. The
 * tournament's terms give the time window, its groups give the devices, and one ledger query per
 * device gives the count and the time of the last win. Each group is then sorted and numbered on
 * its own, and nothing is stored, so every call reflects the ledger as it stands.
 */
#include "server/events/TournamentStandings.h"

#include "server/events/Tournaments.h"
#include "server/store/SqlConnection.h"

#include <algorithm>

namespace Server::TournamentStandings {

namespace {

// "level_N" first wins: the level rule books N without leading zeros (at most 9 digits), so they are the
// only level entries this short; replay gains carry 32 hex digits.
constexpr const char* kFirstWins = "SELECT COUNT(*), MAX(created_at) FROM ledger WHERE device_id = $1 AND "
                                   "source = 'app' AND SUBSTR(type, 1, 6) = 'level_' AND LENGTH(type) <= 15 "
                                   "AND booked > 0 AND created_at >= $2 AND created_at < $3";

} // namespace

std::vector<GroupStandings> Of(SqlConnection& conn, int64_t tournament, std::optional<int64_t> group) {
    std::vector<GroupStandings> all;
    auto info = Tournaments::Find(conn, tournament);
    if (!info)
        return all;
    for (const TournamentGroup& g : Tournaments::Groups(conn, tournament)) {
        if (group && g.number != *group)
            continue;
        GroupStandings standings{g.number, {}};
        for (const std::string& device : g.devices) {
            // An aggregate without GROUP BY returns one row even when nothing matches, so at(0)
            // holds and a member without wins gets 0 levels and no last win.
            SqlRow row =
                conn.Query(kFirstWins, {device, info->terms.opensAtMs, info->terms.playsUntilMs}).at(0);
            standings.places.push_back(Standing{0, device, row.Int(0), row.OptionalInt(1)});
        }
        // Stability leaves full ties in the order the members joined, which is how Groups lists
        // them.
        std::stable_sort(standings.places.begin(), standings.places.end(),
                         [](const Standing& a, const Standing& b) {
                             if (a.levels != b.levels)
                                 return a.levels > b.levels;
                             // A missing time sorts last; here it goes with zero levels, so such
                             // members tie with each other.
                             if (a.lastWinMs != b.lastWinMs)
                                 return a.lastWinMs.value_or(INT64_MAX) < b.lastWinMs.value_or(INT64_MAX);
                             return false;
                         });
        // Equal counts reached at the same instant share a place.
        for (size_t i = 0; i < standings.places.size(); ++i) {
            Standing& s = standings.places[i];
            const Standing* before = i > 0 ? &standings.places[i - 1] : nullptr;
            // Places skip after a tie: members at 5 levels at time 100, 5 at 100 and 3 at 50 get
            // 1, 1 and 3.
            s.place = before && before->levels == s.levels && before->lastWinMs == s.lastWinMs
                          ? before->place
                          : static_cast<int64_t>(i) + 1;
        }
        all.push_back(std::move(standings));
    }
    return all;
}

} // namespace Server::TournamentStandings
