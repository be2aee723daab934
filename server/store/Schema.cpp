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
        // Accounts: each device's registration, the confirmation links (their SHA-256 only), the mail
        // outbox, and the operators' reveals of personal data.
        {7,
         {"CREATE TABLE IF NOT EXISTS account_registrations ("
          " device_id TEXT PRIMARY KEY,"
          " name TEXT NOT NULL,"
          " email TEXT NOT NULL,"
          " cep TEXT NOT NULL,"
          " birth_date TEXT NOT NULL,"
          " gender TEXT NOT NULL CHECK (gender IN ('M', 'F')),"
          " confirmed_at BIGINT,"
          " created_at BIGINT NOT NULL,"
          " updated_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS account_tokens ("
          " token_hash TEXT PRIMARY KEY,"
          " device_id TEXT NOT NULL,"
          " email TEXT NOT NULL,"
          " created_at BIGINT NOT NULL,"
          " expires_at BIGINT NOT NULL,"
          " used_at BIGINT,"
          " revoked_at BIGINT)",
          "CREATE INDEX IF NOT EXISTS account_tokens_device ON account_tokens(device_id)",
          "CREATE TABLE IF NOT EXISTS account_outbox ("
          " id {ID},"
          " device_id TEXT NOT NULL,"
          " to_address TEXT NOT NULL,"
          " subject TEXT NOT NULL,"
          " body TEXT NOT NULL,"
          " link TEXT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS account_outbox_to ON account_outbox(to_address, created_at)",
          "CREATE INDEX IF NOT EXISTS account_outbox_device ON account_outbox(device_id, created_at)",
          "CREATE TABLE IF NOT EXISTS account_reveals ("
          " id {ID},"
          " device_id TEXT NOT NULL,"
          " operator TEXT NOT NULL,"
          " revealed_at BIGINT NOT NULL)"}},
        // Remote configuration values with the share of devices each is served to, the operator's fetch
        // limit and the fetches it counts; the push registrations of devices and the messages for them,
        // kept until the device has shown them; the answers of the rate-us survey.
        {8,
         {"CREATE TABLE IF NOT EXISTS remote_values ("
          " param_key TEXT PRIMARY KEY,"
          " type TEXT NOT NULL CHECK (type IN ('int', 'string')),"
          " value TEXT NOT NULL,"
          " percent BIGINT NOT NULL CHECK (percent BETWEEN 1 AND 100),"
          " updated_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS remote_fetch_limit ("
          " id BIGINT PRIMARY KEY CHECK (id = 1),"
          " fetches BIGINT NOT NULL CHECK (fetches >= 0),"
          " window_ms BIGINT NOT NULL CHECK (window_ms > 0))",
          "CREATE TABLE IF NOT EXISTS remote_fetches ("
          " id {ID},"
          " device_id TEXT NOT NULL,"
          " fetched_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS remote_fetches_device ON remote_fetches(device_id, fetched_at)",
          "CREATE TABLE IF NOT EXISTS push_devices ("
          " device_id TEXT PRIMARY KEY,"
          " app_id TEXT NOT NULL,"
          " push_user_id TEXT NOT NULL,"
          " subscribed BIGINT NOT NULL,"
          " registrations BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL,"
          " updated_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS push_messages ("
          " id {ID},"
          " device_id TEXT NOT NULL,"
          " title TEXT NOT NULL,"
          " body TEXT NOT NULL,"
          " created_at BIGINT NOT NULL,"
          " seen_at BIGINT)",
          "CREATE INDEX IF NOT EXISTS push_messages_open ON push_messages(device_id, seen_at)",
          "CREATE TABLE IF NOT EXISTS survey_answers ("
          " id {ID},"
          " type TEXT NOT NULL,"
          " device_id TEXT,"
          " answer TEXT NOT NULL,"
          " comment TEXT NOT NULL,"
          " created_at BIGINT NOT NULL)"}},
        // Redemptions: one record per accepted request with the ledger entries of its debit and refund, the
        // client's own entry that followed it (echo_type, once per device), every change of status, and the
        // money account of each device in whole centavos with its entries.
        {9,
         {"CREATE TABLE IF NOT EXISTS redemptions ("
          " id {ID},"
          " device_id TEXT NOT NULL,"
          " kind TEXT NOT NULL CHECK (kind IN ('pix', 'paypal_national', 'paypal_international', 'product',"
          " 'trade')),"
          " amount BIGINT NOT NULL CHECK (amount > 0),"
          " product_id BIGINT,"
          " form TEXT NOT NULL,"
          " form_digest TEXT NOT NULL,"
          " status TEXT NOT NULL CHECK (status IN ('pending', 'approved', 'rejected', 'paid')),"
          " debit_ledger_id BIGINT,"
          " refund_ledger_id BIGINT,"
          " echo_type TEXT,"
          " reference TEXT,"
          " created_at BIGINT NOT NULL,"
          " updated_at BIGINT NOT NULL,"
          " UNIQUE (device_id, echo_type))",
          "CREATE INDEX IF NOT EXISTS redemptions_device ON redemptions(device_id, kind, status)",
          "CREATE INDEX IF NOT EXISTS redemptions_status ON redemptions(status, kind)",
          "CREATE TABLE IF NOT EXISTS redemption_events ("
          " id {ID},"
          " redemption_id BIGINT NOT NULL REFERENCES redemptions(id),"
          " from_status TEXT,"
          " to_status TEXT NOT NULL,"
          " actor TEXT NOT NULL,"
          " reason TEXT,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS redemption_events_record ON redemption_events(redemption_id)",
          // Who saw a record's personal data in the clear, and when.
          "CREATE TABLE IF NOT EXISTS redemption_reveals ("
          " id {ID},"
          " redemption_id BIGINT NOT NULL REFERENCES redemptions(id),"
          " actor TEXT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS money_accounts ("
          " device_id TEXT PRIMARY KEY,"
          " centavos BIGINT NOT NULL CHECK (centavos >= 0),"
          " updated_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS money_entries ("
          " id {ID},"
          " device_id TEXT NOT NULL,"
          " centavos BIGINT NOT NULL,"
          " type TEXT NOT NULL,"
          " redemption_id BIGINT,"
          " reason TEXT,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS money_entries_device ON money_entries(device_id)"}},
        // Referrals: one invite code per device, one referral per invited device (a pair of devices at most
        // once, whichever referred the other) with the token that names its inviter, and the operator's
        // referral settings.
        {10,
         {"CREATE TABLE IF NOT EXISTS invite_codes ("
          " device_id TEXT PRIMARY KEY,"
          " code TEXT NOT NULL UNIQUE,"
          " created_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS referrals ("
          " invited_device TEXT PRIMARY KEY,"
          " inviter_device TEXT NOT NULL,"
          " code TEXT NOT NULL,"
          " pair_key TEXT NOT NULL UNIQUE,"
          " token TEXT NOT NULL UNIQUE,"
          " programme BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS referrals_inviter ON referrals(inviter_device)",
          "CREATE TABLE IF NOT EXISTS referral_settings ("
          " id BIGINT PRIMARY KEY CHECK (id = 1),"
          " reward_points BIGINT NOT NULL,"
          " money_per_referral BIGINT NOT NULL,"
          " level BIGINT NOT NULL,"
          " threshold BIGINT NOT NULL,"
          " programme_start TEXT NOT NULL,"
          " programme_enabled BIGINT NOT NULL,"
          " updated_at BIGINT NOT NULL)"}},
        // Adverts and offers: the ad network stand-in's units and the adverts it served, the rewarded views
        // its signed callbacks confirmed, the maker's offer campaigns with their openings and postbacks, and
        // the AdGate wall stand-in's offers and conversions. Permilles keep the rates exact in both dialects.
        {11,
         {"CREATE TABLE IF NOT EXISTS adnet_units ("
          " unit TEXT PRIMARY KEY,"
          " format TEXT NOT NULL,"
          " fill_permille BIGINT NOT NULL,"
          " fail_permille BIGINT NOT NULL,"
          " delay_ms BIGINT NOT NULL,"
          " seed BIGINT NOT NULL,"
          " draws BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS adnet_ads ("
          " id {ID},"
          " ad_id TEXT UNIQUE,"
          " unit TEXT NOT NULL,"
          " format TEXT NOT NULL,"
          " device_id TEXT NOT NULL,"
          " outcome TEXT NOT NULL CHECK (outcome IN ('fill', 'nofill', 'fail')),"
          " impression_at BIGINT,"
          " clicks BIGINT NOT NULL,"
          " completed_at BIGINT,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS adnet_ads_time ON adnet_ads(created_at)",
          "CREATE TABLE IF NOT EXISTS adnet_rewards ("
          " reward_id TEXT PRIMARY KEY,"
          " device_id TEXT NOT NULL,"
          " unit TEXT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS offer_campaigns ("
          " id BIGINT PRIMARY KEY,"
          " title TEXT NOT NULL,"
          " description TEXT NOT NULL,"
          " path_img TEXT NOT NULL,"
          " link TEXT NOT NULL,"
          " points BIGINT NOT NULL,"
          " postback BIGINT NOT NULL,"
          " country TEXT NOT NULL,"
          " active BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS offer_openings ("
          " id {ID},"
          " device_id TEXT NOT NULL,"
          " campaign_id BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS offer_postbacks ("
          " tx_id TEXT PRIMARY KEY,"
          " campaign_id BIGINT NOT NULL,"
          " device_id TEXT NOT NULL,"
          " booked BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE TABLE IF NOT EXISTS adgate_offers ("
          " offer_id BIGINT PRIMARY KEY,"
          " title TEXT NOT NULL,"
          " description TEXT NOT NULL,"
          " points BIGINT NOT NULL,"
          " payout BIGINT NOT NULL)",
          "INSERT INTO adgate_offers (offer_id, title, description, points, payout) VALUES"
          " (101, 'Reach level 5 in Pebble Drift', 'Install Pebble Drift and finish its fifth level.', 40, "
          "12),"
          " (102, 'Try Lantern Harbor', 'Open Lantern Harbor and play for three minutes.', 15, 5),"
          " (103, 'Answer a short survey', 'Ten questions about the games you play.', 25, 8)"
          " ON CONFLICT DO NOTHING",
          "CREATE TABLE IF NOT EXISTS adgate_conversions ("
          " tx_id TEXT PRIMARY KEY,"
          " wall_code TEXT NOT NULL,"
          " user_id TEXT NOT NULL,"
          " offer_id BIGINT NOT NULL,"
          " points BIGINT NOT NULL,"
          " payout BIGINT NOT NULL,"
          " s2 TEXT NOT NULL, s3 TEXT NOT NULL, s4 TEXT NOT NULL, s5 TEXT NOT NULL,"
          " booked BIGINT,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS adgate_conversions_user ON adgate_conversions(wall_code, user_id)"}},
        {12,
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
        // Referral money: the money entry that credited a referral to its inviter, one row per referral, so
        // each is paid once.
        {13,
         {"CREATE TABLE IF NOT EXISTS referral_credits ("
          " invited_device TEXT PRIMARY KEY REFERENCES referrals(invited_device),"
          " inviter_device TEXT NOT NULL,"
          " money_entry_id BIGINT NOT NULL,"
          " created_at BIGINT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS referral_credits_inviter ON referral_credits(inviter_device)"}},
    };
    return list;
}

// SQLite assigns ids by itself only to a column typed exactly INTEGER PRIMARY KEY, hence two
// spellings. The loop ends because neither replacement contains {ID}; the 4 is the length of that
// marker.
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
