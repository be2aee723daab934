// The places of a tournament group, from the first wins the server booked itself for each member inside the
// play window: most levels won first, then whoever reached that count earliest. A score a client claims
// plays no part.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct Standing {
    int64_t place = 0;
    std::string device;
    int64_t levels = 0;
    std::optional<int64_t> lastWinMs; // when the last of those levels was booked
};

struct GroupStandings {
    int64_t group = 0; // the group's number in its tournament
    std::vector<Standing> places;
};

namespace TournamentStandings {

// Every group of the tournament, or only the one numbered `group`; empty when there is none.
std::vector<GroupStandings> Of(SqlConnection& conn, int64_t tournament, std::optional<int64_t> group = {});

} // namespace TournamentStandings

} // namespace Server
