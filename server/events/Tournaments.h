// Sponsored tournaments played in groups: the operator's tournaments with their subscription and play
// windows, and the placing of a pre-subscribed device in the oldest group with room.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct TournamentTerms {
    std::string name;
    int64_t groupSize = 0;
    int64_t opensAtMs = 0;    // subscriptions from here
    int64_t closesAtMs = 0;   // until here
    int64_t playsUntilMs = 0; // the play window runs from opensAtMs to here
};

struct TournamentInfo {
    int64_t id = 0;
    TournamentTerms terms;
    bool closed = false;
    int64_t groups = 0, members = 0;
};

struct TournamentGroup {
    int64_t id = 0, number = 0, members = 0;
    bool full = false;
    std::vector<std::string> devices; // in the order they joined
};

// The reply codes of the store's pre-subscription path.
enum class PreSubscription : int64_t { Placed = 0, PlacedAndFull = 1, AlreadySubscribed = 2, NoneOpen = 3 };
// The reply codes of the store's verify-group path.
enum class GroupState : int64_t { NotSubscribed = 0, Unfinished = 1, Finished = 2 };

namespace Tournaments {

inline constexpr size_t kMaxNameLength = 80;
inline constexpr int64_t kMaxGroupSize = 10000;

// Empty when the tournament can be created, else what is wrong with it.
std::string Problem(const TournamentTerms& terms);
// Throws std::invalid_argument with Problem's text.
int64_t Create(SqlConnection& conn, const TournamentTerms& terms, int64_t nowMs);
std::vector<TournamentInfo> List(SqlConnection& conn);
std::optional<TournamentInfo> Find(SqlConnection& conn, int64_t id);
std::vector<TournamentGroup> Groups(SqlConnection& conn, int64_t tournament);
// Ends subscriptions at once; false when there is no such tournament.
bool Close(SqlConnection& conn, int64_t id);

// Inside a write transaction: the device joins the oldest group of the oldest tournament open now that
// still has room, a new group when none has; a device already in that tournament changes nothing.
PreSubscription PreSubscribe(SqlConnection& conn, const std::string& device, int64_t nowMs);
// The device's group in the latest tournament it joined whose play window has not ended.
GroupState VerifyGroup(SqlConnection& conn, const std::string& device, int64_t nowMs);

} // namespace Tournaments

} // namespace Server
