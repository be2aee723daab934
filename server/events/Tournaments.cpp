/*
 * Stores tournaments and fills their groups one device at a time. PreSubscribe picks the open
 * tournament, finds or makes a group with room, adds the member row and raises the group's stored
 * member count. That count, compared with the tournament's group size, decides wherever a group is
 * called full, so it must change together with the member rows. The read functions build their
 * structs from the same tables.
 */
#include "server/events/Tournaments.h"

#include "server/store/SqlConnection.h"

#include <stdexcept>

namespace Server::Tournaments {

namespace {

// InfoOf reads these by position, so a change of order here must be made there too. The subqueries
// refer to t, so each query using this list must give tournaments that alias.
constexpr const char* kColumns = "id, name, group_size, opens_at, closes_at, plays_until, closed, "
                                 "(SELECT COUNT(*) FROM tournament_groups g WHERE g.tournament_id = t.id), "
                                 "(SELECT COUNT(*) FROM tournament_members m WHERE m.tournament_id = t.id)";

TournamentInfo InfoOf(const SqlRow& row) {
    TournamentInfo info;
    info.id = row.Int(0);
    info.terms = {row.Text(1), row.Int(2), row.Int(3), row.Int(4), row.Int(5)};
    info.closed = row.Int(6) != 0;
    info.groups = row.Int(7);
    info.members = row.Int(8);
    return info;
}

} // namespace

// Reports the first problem found. Lengths are counted in bytes, so accented letters in UTF-8 use
// up more than one each.
std::string Problem(const TournamentTerms& terms) {
    if (terms.name.empty())
        return "a tournament needs a name";
    if (terms.name.size() > kMaxNameLength)
        return "the name is " + std::to_string(terms.name.size()) + " bytes long, at most " +
               std::to_string(kMaxNameLength) + " are allowed";
    // Unsigned, because with a signed char the bytes of UTF-8 letters would be negative and count
    // as control characters.
    for (unsigned char c : terms.name)
        if (c < 0x20 || c == 0x7f)
            return "the name holds a control character";
    if (terms.groupSize < 1)
        return "the group size is " + std::to_string(terms.groupSize) + ", at least 1";
    if (terms.groupSize > kMaxGroupSize)
        return "the group size is " + std::to_string(terms.groupSize) + ", at most " +
               std::to_string(kMaxGroupSize);
    // Equal times are refused as well: the window includes its opening and excludes its closing,
    // so it would never be open. The play window may end exactly when subscriptions close.
    if (terms.closesAtMs <= terms.opensAtMs)
        return "the subscription window closes before it opens";
    if (terms.playsUntilMs < terms.closesAtMs)
        return "the play window ends before the subscriptions close";
    return {};
}

int64_t Create(SqlConnection& conn, const TournamentTerms& terms, int64_t nowMs) {
    if (std::string problem = Problem(terms); !problem.empty())
        throw std::invalid_argument(problem);
    return conn
        .Query("INSERT INTO tournaments (name, group_size, opens_at, closes_at, plays_until, created_at) "
               "VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
               {terms.name, terms.groupSize, terms.opensAtMs, terms.closesAtMs, terms.playsUntilMs, nowMs})
        .at(0)
        .Int(0);
}

std::vector<TournamentInfo> List(SqlConnection& conn) {
    std::vector<TournamentInfo> all;
    for (const SqlRow& row :
         conn.Query(std::string("SELECT ") + kColumns + " FROM tournaments t ORDER BY id"))
        all.push_back(InfoOf(row));
    return all;
}

std::optional<TournamentInfo> Find(SqlConnection& conn, int64_t id) {
    SqlRows rows = conn.Query(std::string("SELECT ") + kColumns + " FROM tournaments t WHERE id = $1", {id});
    if (rows.empty())
        return std::nullopt;
    return InfoOf(rows[0]);
}

// Empty both for an unknown tournament and for one without groups yet. Full is worked out from the
// stored count, while the devices come from the member rows.
std::vector<TournamentGroup> Groups(SqlConnection& conn, int64_t tournament) {
    std::vector<TournamentGroup> groups;
    SqlRows rows = conn.Query("SELECT g.id, g.number, g.members, t.group_size FROM tournament_groups g "
                              "JOIN tournaments t ON t.id = g.tournament_id WHERE g.tournament_id = $1 "
                              "ORDER BY g.number",
                              {tournament});
    for (const SqlRow& row : rows) {
        TournamentGroup group{row.Int(0), row.Int(1), row.Int(2), row.Int(2) >= row.Int(3), {}};
        for (const SqlRow& member : conn.Query("SELECT device_id FROM tournament_members WHERE group_id = $1 "
                                               "ORDER BY joined_at, device_id",
                                               {group.id}))
            group.devices.push_back(member.Text(0));
        groups.push_back(std::move(group));
    }
    return groups;
}

// Closing twice also returns true, since the result tells whether the tournament exists. The
// closing time stays as it was; PreSubscribe looks at the closed flag besides the window.
bool Close(SqlConnection& conn, int64_t id) {
    if (conn.Query("SELECT 1 FROM tournaments WHERE id = $1", {id}).empty())
        return false;
    conn.Exec("UPDATE tournaments SET closed = 1 WHERE id = $1", {id});
    return true;
}

// Runs in the caller's write transaction, so the lock, the member row and the count stand or fall
// together. Just one tournament is considered, the open one with the earliest opening: a device
// already in it gets AlreadySubscribed even when a later one is open too.
PreSubscription PreSubscribe(SqlConnection& conn, const std::string& device, int64_t nowMs) {
    // The row lock queues pre-subscriptions of one tournament across server processes; one process already
    // runs its writes one after another.
    SqlRows open =
        conn.Query("SELECT id, group_size FROM tournaments WHERE closed = 0 AND opens_at <= $1 AND "
                   "$1 < closes_at ORDER BY opens_at, id LIMIT 1" +
                       conn.ForUpdate(),
                   {nowMs});
    if (open.empty())
        return PreSubscription::NoneOpen;
    const int64_t tournament = open[0].Int(0);
    const int64_t size = open[0].Int(1);
    if (!conn.Query("SELECT 1 FROM tournament_members WHERE tournament_id = $1 AND device_id = $2",
                    {tournament, device})
             .empty())
        return PreSubscription::AlreadySubscribed;

    // The lowest-numbered group with room is taken, so a new group starts only once all the
    // existing ones are full.
    SqlRows room = conn.Query("SELECT id, members FROM tournament_groups WHERE tournament_id = $1 AND "
                              "members < $2 ORDER BY number LIMIT 1",
                              {tournament, size});
    int64_t group = 0, members = 0;
    if (room.empty()) {
        // Numbers start at 1 in each tournament: with no groups MAX is null and COALESCE makes it
        // 0. The lock taken above keeps two callers from reading the same maximum.
        const int64_t number =
            conn.Query("SELECT COALESCE(MAX(number), 0) + 1 FROM tournament_groups WHERE tournament_id = $1",
                       {tournament})
                .at(0)
                .Int(0);
        // The new row leaves members to the table's default, and the local count stays 0 to match;
        // the update below adds this device.
        group =
            conn.Query("INSERT INTO tournament_groups (tournament_id, number, created_at) VALUES ($1, $2, "
                       "$3) RETURNING id",
                       {tournament, number, nowMs})
                .at(0)
                .Int(0);
    } else {
        group = room[0].Int(0);
        members = room[0].Int(1);
    }
    conn.Exec(
        "INSERT INTO tournament_members (tournament_id, group_id, device_id, joined_at) VALUES ($1, $2, "
        "$3, $4)",
        {tournament, group, device, nowMs});
    conn.Exec("UPDATE tournament_groups SET members = members + 1 WHERE id = $1", {group});
    // members was read before this device joined, hence the + 1. With size 3 and 2 members before,
    // 3 >= 3 reports a full group; with size 1 every placement does.
    return members + 1 >= size ? PreSubscription::PlacedAndFull : PreSubscription::Placed;
}

// Finished means that the group is full, not that play is over. Closing subscriptions early does
// not matter here, and from the instant plays_until is reached the device counts as not subscribed
// to that tournament.
GroupState VerifyGroup(SqlConnection& conn, const std::string& device, int64_t nowMs) {
    SqlRows rows =
        conn.Query("SELECT g.members, t.group_size FROM tournament_members m "
                   "JOIN tournament_groups g ON g.id = m.group_id "
                   "JOIN tournaments t ON t.id = m.tournament_id "
                   "WHERE m.device_id = $1 AND t.plays_until > $2 ORDER BY t.opens_at DESC, t.id DESC "
                   "LIMIT 1",
                   {device, nowMs});
    if (rows.empty())
        return GroupState::NotSubscribed;
    return rows[0].Int(0) >= rows[0].Int(1) ? GroupState::Finished : GroupState::Unfinished;
}

} // namespace Server::Tournaments
