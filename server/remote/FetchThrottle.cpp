#include "server/remote/FetchThrottle.h"

#include "server/store/SqlConnection.h"

namespace Server::FetchThrottle {

void SetLimit(SqlConnection& conn, const std::optional<FetchLimit>& limit) {
    if (!limit) {
        conn.Exec("DELETE FROM remote_fetch_limit");
        return;
    }
    conn.Exec("INSERT INTO remote_fetch_limit (id, fetches, window_ms) VALUES (1, $1, $2) "
              "ON CONFLICT (id) DO UPDATE SET fetches = excluded.fetches, window_ms = excluded.window_ms",
              {limit->fetches, limit->windowMs});
}

std::optional<FetchLimit> Limit(SqlConnection& conn) {
    SqlRows rows = conn.Query("SELECT fetches, window_ms FROM remote_fetch_limit WHERE id = 1");
    if (rows.empty())
        return std::nullopt;
    return FetchLimit{rows[0].Int(0), rows[0].Int(1)};
}

std::optional<int64_t> Admit(SqlConnection& conn, const std::string& device, int64_t nowMs) {
    const std::optional<FetchLimit> limit = Limit(conn);
    // Without a limit nothing is counted, so a limit set later starts from a clean window.
    if (!limit)
        return std::nullopt;
    {
        const int64_t since = nowMs - limit->windowMs;
        // Older fetches no longer count; keeping them would only grow the table.
        conn.Exec("DELETE FROM remote_fetches WHERE device_id = $1 AND fetched_at <= $2", {device, since});
        SqlRows rows = conn.Query("SELECT fetched_at FROM remote_fetches WHERE device_id = $1 "
                                  "ORDER BY fetched_at",
                                  {device});
        if (static_cast<int64_t>(rows.size()) >= limit->fetches) {
            // The window frees a fetch when the oldest one that fills it leaves it.
            const size_t freeing = rows.size() - static_cast<size_t>(limit->fetches);
            const int64_t oldest = rows.empty() ? nowMs : rows[freeing].Int(0);
            return oldest + limit->windowMs;
        }
    }
    conn.Exec("INSERT INTO remote_fetches (device_id, fetched_at) VALUES ($1, $2)", {device, nowMs});
    return std::nullopt;
}

} // namespace Server::FetchThrottle
