/*
 * Keeps at most one event for each day number and reads a day without a row as the default event.
 * Set checks the name before it writes, and List returns just the days that have a row.
 */
#include "server/events/EventDays.h"

#include "server/store/SqlConnection.h"

#include <stdexcept>

namespace Server::EventDays {

bool IsEvent(const std::string& name) {
    for (const char* event : kEvents)
        if (name == event)
            return true;
    return false;
}

void Set(SqlConnection& conn, const EventDayRecord& record, int64_t nowMs) {
    if (!IsEvent(record.event))
        throw std::invalid_argument("'" + record.event + "' is no event: Classic or Halloween");
    // Setting a day again replaces its event and time; the conflict clause relies on day being
    // unique.
    conn.Exec(
        "INSERT INTO event_days (day, event, set_at) VALUES ($1, $2, $3) ON CONFLICT (day) DO UPDATE SET "
        "event = excluded.event, set_at = excluded.set_at",
        {record.day, record.event, nowMs});
}

// False when the day had no row. Clearing makes Of fall back to the default, while setting
// "Classic" keeps a row that List shows.
bool Clear(SqlConnection& conn, int64_t day) {
    if (conn.Query("SELECT 1 FROM event_days WHERE day = $1", {day}).empty())
        return false;
    conn.Exec("DELETE FROM event_days WHERE day = $1", {day});
    return true;
}

std::vector<EventDayRecord> List(SqlConnection& conn) {
    std::vector<EventDayRecord> all;
    for (const SqlRow& row : conn.Query("SELECT day, event FROM event_days ORDER BY day"))
        all.push_back({row.Int(0), row.Text(1)});
    return all;
}

std::string Of(SqlConnection& conn, int64_t day) {
    SqlRows rows = conn.Query("SELECT event FROM event_days WHERE day = $1", {day});
    return rows.empty() ? kDefaultEvent : rows[0].Text(0);
}

} // namespace Server::EventDays
