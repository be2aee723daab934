// The server's calendar for challenges and event days: which date it is now in the time zone the operator
// runs them in, and the YYYY-MM-DD dates the operator names them by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Server::EventCalendar {

inline constexpr const char* kDefaultZone = "America/Sao_Paulo";

// Switches the zone for the rest of the process; empty on success, else why not (a name with no zone file).
// Call it before the server's threads start: the C library holds the zone for the whole process.
std::string UseZone(const std::string& name);
const std::string& Zone();

// Days since 1970-01-01 of the date in the zone at that instant (the server's clock moves it).
int64_t DayAt(int64_t ms);
int64_t Today();

// Days since 1970-01-01 of a real date written YYYY-MM-DD, or nothing.
std::optional<int64_t> ParseDate(std::string_view text);
std::string FormatDate(int64_t day);

} // namespace Server::EventCalendar
