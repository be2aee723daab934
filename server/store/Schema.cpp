#include "server/store/Schema.h"

#include "server/store/Transaction.h"

#include <string>
#include <vector>

namespace Server {

namespace {

struct Migration {
    int version;
    std::vector<std::string> statements; // {ID} becomes the dialect's auto-increment key
};

const std::vector<Migration>& Migrations() {
    static const std::vector<Migration> list = {
        {1,
         {
             "CREATE TABLE devices ("
             " device_id TEXT PRIMARY KEY,"
             " balance BIGINT NOT NULL DEFAULT 0 CHECK (balance >= 0),"
             " last_level BIGINT NOT NULL DEFAULT 0,"
             " reported_points BIGINT,"
             " invite_code TEXT,"
             " daily_reward_day BIGINT,"
             " sessions BIGINT NOT NULL DEFAULT 0,"
             " created_at BIGINT NOT NULL,"
             " updated_at BIGINT NOT NULL)",
             "CREATE TABLE ledger ("
             " id {ID},"
             " device_id TEXT NOT NULL REFERENCES devices(device_id),"
             " type TEXT NOT NULL,"
             " requested BIGINT NOT NULL,"
             " booked BIGINT NOT NULL,"
             " once_key TEXT,"
             " source TEXT NOT NULL,"
             " reason TEXT,"
             " created_at BIGINT NOT NULL,"
             " UNIQUE (device_id, once_key))",
             // Debits and credits made on the server that the device has not applied yet.
             "CREATE TABLE adjustments ("
             " id {ID},"
             " device_id TEXT NOT NULL REFERENCES devices(device_id),"
             " kind TEXT NOT NULL CHECK (kind IN ('debit', 'credit')),"
             " points BIGINT NOT NULL CHECK (points > 0),"
             " ledger_id BIGINT NOT NULL REFERENCES ledger(id),"
             " served BIGINT NOT NULL DEFAULT 0,"
             " acknowledged_at BIGINT,"
             " created_at BIGINT NOT NULL)",
             "CREATE INDEX adjustments_open ON adjustments(device_id, kind, acknowledged_at)",
             "CREATE TABLE system_status ("
             " id BIGINT PRIMARY KEY CHECK (id = 1),"
             " active BIGINT NOT NULL,"
             " type TEXT NOT NULL,"
             " title TEXT NOT NULL,"
             " text TEXT NOT NULL,"
             " updated_at BIGINT NOT NULL)",
         }},
        // The level a device reports is kept apart from last_level, which only the wins the ledger booked
        // raise.
        {2,
         {"ALTER TABLE devices ADD COLUMN reported_level BIGINT",
          // The write the server commits at every start, to know it can write before it acknowledges credits.
          "CREATE TABLE server_start (id BIGINT PRIMARY KEY CHECK (id = 1), started_at BIGINT NOT NULL)"}},
        // The page lists of the game's server-driven modals. Databases of older servers may hold the table
        // already: those servers made it on first use.
        {3,
         {"CREATE TABLE IF NOT EXISTS modal_pages ("
          " list TEXT NOT NULL,"
          " ordering BIGINT NOT NULL,"
          " title TEXT NOT NULL,"
          " description TEXT NOT NULL,"
          " img_path TEXT NOT NULL,"
          " updated_at BIGINT NOT NULL,"
          " PRIMARY KEY (list, ordering))"}},
        // Published level packs, the bytes as hex so both dialects keep them as text. A removed pack keeps
        // its row, so no later pack reuses its version code.
        {4,
         {"CREATE TABLE IF NOT EXISTS level_packs ("
          " version BIGINT PRIMARY KEY,"
          " levels TEXT NOT NULL,"
          " size BIGINT NOT NULL,"
          " sha256 TEXT NOT NULL,"
          " bytes_hex TEXT NOT NULL,"
          " created_at BIGINT NOT NULL,"
          " removed_at BIGINT)"}},
        // The update service's latest version, the geolocation stand-in's answers, and each device's
        // reported country beside the one the server's own lookup found for the caller (never its address).
        {5,
         {"CREATE TABLE IF NOT EXISTS app_version ("
          " id BIGINT PRIMARY KEY CHECK (id = 1),"
          " mode TEXT NOT NULL CHECK (mode IN ('version', 'none', 'fail')),"
          " version TEXT NOT NULL,"
          " updated_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS geo_answers ("
          " address TEXT PRIMARY KEY,"
          " mode TEXT NOT NULL CHECK (mode IN ('code', 'empty', 'fail', 'silent')),"
          " code TEXT NOT NULL,"
          " updated_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS device_countries ("
          " device_id TEXT PRIMARY KEY,"
          " country TEXT NOT NULL,"
          " lookup_country TEXT,"
          " reported_at BIGINT NOT NULL)"}},
        // Play recording: the per-device recording switch and its default, one uploaded record per device
        // (bytes as hex text, which both dialects keep whole), the video-boost reports of level attempts and
        // the analytics events, stored once per batch the app sends.
        {6,
         {"CREATE TABLE IF NOT EXISTS record_switches ("
          " device_id TEXT PRIMARY KEY,"
          " records BIGINT NOT NULL,"
          " updated_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS record_settings ("
          " id BIGINT PRIMARY KEY CHECK (id = 1),"
          " default_on BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS record_objects ("
          " device_id TEXT PRIMARY KEY,"
          " name TEXT NOT NULL,"
          " content TEXT NOT NULL,"
          " size BIGINT NOT NULL,"
          " uploads BIGINT NOT NULL,"
          " updated_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS video_reports ("
          " id {ID},"
          " device_id TEXT NOT NULL,"
          " level BIGINT NOT NULL,"
          " extra_moves BIGINT NOT NULL,"
          " extra_time BIGINT NOT NULL,"
          " bomb BIGINT NOT NULL,"
          " explode_area BIGINT NOT NULL,"
          " free_movie BIGINT NOT NULL,"
          " seed BIGINT,"
          " score BIGINT,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS video_reports_device ON video_reports(device_id, level)",
          "CREATE TABLE IF NOT EXISTS analytics_events ("
          " id {ID},"
          " app_instance_id TEXT NOT NULL,"
          " batch_id TEXT NOT NULL,"
          " position BIGINT NOT NULL,"
          " name TEXT NOT NULL,"
          " params TEXT NOT NULL,"
          " level BIGINT,"
          " event_time BIGINT NOT NULL,"
          " received_at BIGINT NOT NULL,"
          " UNIQUE (app_instance_id, batch_id, position))",
          "CREATE INDEX IF NOT EXISTS analytics_events_time ON analytics_events(name, event_time)"}},
        {7,
         {"CREATE TABLE IF NOT EXISTS tournaments ("
          " id {ID},"
          " name TEXT NOT NULL,"
          " group_size BIGINT NOT NULL CHECK (group_size >= 1),"
          " opens_at BIGINT NOT NULL,"
          " closes_at BIGINT NOT NULL,"
          " plays_until BIGINT NOT NULL,"
          " closed BIGINT NOT NULL DEFAULT 0,"
          " created_at BIGINT NOT NULL,"
          " CHECK (opens_at < closes_at AND closes_at <= plays_until))",
          "CREATE TABLE IF NOT EXISTS tournament_groups ("
          " id {ID},"
          " tournament_id BIGINT NOT NULL REFERENCES tournaments(id),"
          " number BIGINT NOT NULL,"
          " members BIGINT NOT NULL DEFAULT 0,"
          " created_at BIGINT NOT NULL,"
          " UNIQUE (tournament_id, number))",
          "CREATE TABLE IF NOT EXISTS tournament_members ("
          " tournament_id BIGINT NOT NULL REFERENCES tournaments(id),"
          " group_id BIGINT NOT NULL REFERENCES tournament_groups(id),"
          " device_id TEXT NOT NULL,"
          " joined_at BIGINT NOT NULL,"
          " PRIMARY KEY (tournament_id, device_id))",
          "CREATE INDEX IF NOT EXISTS tournament_members_group ON tournament_members(group_id)",
          "CREATE TABLE IF NOT EXISTS challenges ("
          " id {ID},"
          " day BIGINT NOT NULL,"
          " title TEXT NOT NULL,"
          " description TEXT NOT NULL,"
          " points BIGINT NOT NULL,"
          " url TEXT NOT NULL,"
          " removed BIGINT NOT NULL DEFAULT 0,"
          " created_at BIGINT NOT NULL)",
          "CREATE UNIQUE INDEX IF NOT EXISTS challenges_live_day ON challenges(day) WHERE removed = 0",
          "CREATE TABLE IF NOT EXISTS challenge_serves ("
          " challenge_id BIGINT NOT NULL REFERENCES challenges(id),"
          " device_id TEXT NOT NULL,"
          " served_at BIGINT NOT NULL,"
          " PRIMARY KEY (challenge_id, device_id))",
          "CREATE TABLE IF NOT EXISTS challenge_answers ("
          " challenge_id BIGINT NOT NULL REFERENCES challenges(id),"
          " device_id TEXT NOT NULL,"
          " accepted BIGINT NOT NULL,"
          " points BIGINT NOT NULL,"
          " answered_at BIGINT NOT NULL,"
          " PRIMARY KEY (challenge_id, device_id))",
          "CREATE TABLE IF NOT EXISTS event_days ("
          " day BIGINT PRIMARY KEY,"
          " event TEXT NOT NULL,"
          " set_at BIGINT NOT NULL)"}},
    };
    return list;
}

std::string ForDialect(std::string sql, SqlDialect dialect) {
    const std::string id =
        dialect == SqlDialect::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
    for (size_t at = sql.find("{ID}"); at != std::string::npos; at = sql.find("{ID}"))
        sql.replace(at, 4, id);
    return sql;
}

} // namespace

int Schema::LatestVersion() {
    return Migrations().back().version;
}

int Schema::CurrentVersion(SqlConnection& conn) {
    conn.Exec("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    SqlRows rows = conn.Query("SELECT MAX(version) FROM schema_version");
    // MAX of no rows is NULL: a database without migrations yet.
    return rows.empty() ? 0 : static_cast<int>(rows[0].OptionalInt(0).value_or(0));
}

void Schema::Migrate(SqlConnection& conn) {
    Transaction transaction(conn);
    // Servers starting together on one PostgreSQL queue here instead of racing on CREATE TABLE.
    if (conn.Dialect() == SqlDialect::Postgres)
        conn.Exec("SELECT pg_advisory_xact_lock(7201)");
    int current = CurrentVersion(conn);
    for (const Migration& migration : Migrations()) {
        if (migration.version <= current)
            continue;
        for (const std::string& statement : migration.statements)
            conn.Exec(ForDialect(statement, conn.Dialect()));
        conn.Exec("INSERT INTO schema_version (version) VALUES ($1)", {int64_t{migration.version}});
    }
    transaction.Commit();
}

} // namespace Server
