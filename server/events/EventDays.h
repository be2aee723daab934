// The seasonal event of each date, set by the operator; a date without one is a classic day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class SqlConnection;

struct EventDayRecord {
    int64_t day = 0;
    std::string event; // one of EventDays::kEvents
};

namespace EventDays {

// The names the game's TypeEvent knows, in its order.
inline constexpr const char* kEvents[] = {"Classic", "Halloween"};
inline constexpr const char* kDefaultEvent = "Classic";

bool IsEvent(const std::string& name);
// Throws std::invalid_argument for a name outside kEvents.
void Set(SqlConnection& conn, const EventDayRecord& record, int64_t nowMs);
bool Clear(SqlConnection& conn, int64_t day);
std::vector<EventDayRecord> List(SqlConnection& conn);
// The event of that date: kDefaultEvent when none is set.
std::string Of(SqlConnection& conn, int64_t day);

} // namespace EventDays

} // namespace Server
