/*
 * Stores video-boost reports through the caller's connection and reads them back newest first,
 * with an absent seed or score kept as SQL null in both directions so that it stays distinct from
 * a real 0.
 */
#include "server/record/VideoReports.h"

#include "server/clock/Clock.h"

namespace Server::VideoReports {

namespace {

SqlValue Nullable(const std::optional<int64_t>& value) {
    return value ? SqlValue{*value} : SqlValue{nullptr};
}

} // namespace

// The creation time is taken from the server clock here, so the report's own createdAtMs and id
// are ignored.
void Add(SqlConnection& conn, const VideoReport& r) {
    conn.Exec("INSERT INTO video_reports (device_id, level, extra_moves, extra_time, bomb, explode_area, "
              "free_movie, seed, score, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
              {r.device, r.level, r.extraMoves, r.extraTime, r.bomb, r.explodeArea, r.freeMovie,
               Nullable(r.seed), Nullable(r.score), Clock::NowMs()});
}

std::vector<VideoReport> List(SqlConnection& conn, const Filter& filter) {
    // Both filters are always bound; a missing one matches every row.
    SqlRows rows = conn.Query(
        "SELECT id, device_id, level, extra_moves, extra_time, bomb, explode_area, free_movie, seed, score, "
        "created_at FROM video_reports WHERE ($1 = '' OR device_id = $2) AND ($3 = 0 OR level = $4) "
        "ORDER BY id DESC LIMIT $5",
        {filter.device ? std::string("x") : std::string(), filter.device.value_or(""),
         int64_t{filter.level.has_value()}, filter.level.value_or(0), filter.limit});
    std::vector<VideoReport> out;
    // Columns are read by position, and their order in the SELECT is also the member order of
    // VideoReport; a column added in one place must be added at the same position in the other.
    for (const SqlRow& r : rows)
        out.push_back({r.Int(0), r.Text(1), r.Int(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6), r.Int(7),
                       r.OptionalInt(8), r.OptionalInt(9), r.Int(10)});
    return out;
}

} // namespace Server::VideoReports
