/*
 * Takes analytics batches from JSON text to table rows and reads them back as events or per-level
 * counts. ParseBatch checks the whole batch before AddBatch sees it, so one bad event refuses them
 * all. AddBatch keys each row by app instance, batch id and position in the batch, which makes a
 * repeated send harmless. It also copies the level out of the parameters into its own column, the
 * one Funnel groups by.
 */
#include "server/record/AnalyticsEvents.h"

#include "server/clock/Clock.h"
#include "server/http/ParamRule.h"

namespace Server::AnalyticsEvents {

namespace {

using nlohmann::json;

// Funnel's SQL spells these three names out again, so a change here must be made there too.
constexpr const char* kLevelStart = "level_start";
constexpr const char* kLevelEnd = "level_end";
constexpr const char* kLevelFailed = "level_failed";

bool IsIdentifier(const std::string& text, size_t maxLength) {
    return !text.empty() && text.size() <= maxLength &&
           text.find_first_not_of(kIdentifierChars) == std::string::npos;
}

// Analytics names: a letter, then letters, digits and '_', at most 40 characters.
bool IsEventName(const std::string& name) {
    // The casts to unsigned char matter: isalpha and isalnum are undefined for negative values,
    // which a non-ASCII char may have.
    if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    return true;
}

// The level an event is about, kept in a column of its own for the funnel.
std::optional<int64_t> LevelOf(const Event& e) {
    // level_failed carries its level under another key: {"level_num": 61} gives 61, while
    // {"level": 61} on that event gives nothing. An event without a level is still stored, with a
    // NULL column, and Funnel passes over it.
    const char* key = e.name == kLevelFailed ? "level_num" : "level";
    if (e.name != kLevelStart && e.name != kLevelEnd && e.name != kLevelFailed)
        return std::nullopt;
    auto found = e.params.find(key);
    if (found == e.params.end() || !found->is_number_integer())
        return std::nullopt;
    return found->get<int64_t>();
}

} // namespace

Common::Result<Batch> ParseBatch(std::string_view body) {
    using Out = Common::Result<Batch>;
    // With exceptions off, broken JSON comes back as a discarded value, tested next.
    json doc = json::parse(body, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return Out::Fail("the batch is not a JSON object");
    Batch batch;
    // The type test must come first: converting a json value that is not a string to std::string
    // throws. The assignment inside the call fills the batch and checks the same text.
    if (!doc["app_instance_id"].is_string() ||
        !IsIdentifier(batch.appInstanceId = doc["app_instance_id"], 64))
        return Out::Fail("app_instance_id must be 1 to 64 identifier characters");
    if (!doc["batch_id"].is_string() || !IsIdentifier(batch.batchId = doc["batch_id"], 64))
        return Out::Fail("batch_id must be 1 to 64 identifier characters");
    json& events = doc["events"];
    if (!events.is_array() || events.empty() || events.size() > kMaxEvents)
        return Out::Fail("events must be a list of 1 to " + std::to_string(kMaxEvents) + " events");
    for (size_t i = 0; i < events.size(); ++i) {
        json& e = events[i]; // non-const: a missing member reads as null
        const std::string at = "event " + std::to_string(i) + ": ";
        if (!e.is_object() || !e["name"].is_string() || !IsEventName(e["name"]))
            return Out::Fail(at + "name must be a letter then letters, digits or '_' (40 at most)");
        // A number above the int64_t range turns negative in the conversion and is refused here as
        // well.
        if (!e["time_ms"].is_number_integer() || e["time_ms"].get<int64_t>() < 0)
            return Out::Fail(at + "time_ms must be a whole number of milliseconds");
        Event event{e["name"], json::object(), e["time_ms"]};
        if (e.contains("params")) {
            if (!e["params"].is_object() || e["params"].size() > 25)
                return Out::Fail(at + "params must be an object of at most 25 values");
            for (const auto& [key, value] : e["params"].items()) {
                if (!IsEventName(key))
                    return Out::Fail(at + "parameter names are like event names");
                // is_number_integer() goes by how the number was written: 3 passes, 3.0 is
                // refused. Booleans, nulls and nested values are refused too.
                if (value.is_number_integer() ||
                    (value.is_string() && value.get<std::string>().size() <= 100))
                    event.params[key] = value;
                else
                    return Out::Fail(at + "parameter '" + key +
                                     "' must be a whole number or a text of 100 at most");
            }
        }
        batch.events.push_back(std::move(event));
    }
    return batch;
}

int64_t AddBatch(SqlConnection& conn, const Batch& batch) {
    int64_t stored = 0;
    // Read once, so the events of one call share their received_at.
    const int64_t now = Clock::NowMs();
    for (size_t i = 0; i < batch.events.size(); ++i) {
        const Event& e = batch.events[i];
        auto level = LevelOf(e);
        // A row already there returns nothing, and the first stored content stays. If 2 of 3
        // events were stored earlier, a repeat adds the third and returns 1. This relies on the
        // app resending its events in the same order, since the position is part of the key.
        SqlRows rows =
            conn.Query("INSERT INTO analytics_events (app_instance_id, batch_id, position, name, params, "
                       "level, event_time, "
                       "received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
                       "ON CONFLICT (app_instance_id, batch_id, position) DO NOTHING RETURNING id",
                       {batch.appInstanceId, batch.batchId, static_cast<int64_t>(i), e.name, e.params.dump(),
                        level ? SqlValue{*level} : SqlValue{nullptr}, e.timeMs, now});
        stored += static_cast<int64_t>(rows.size());
    }
    return stored;
}

std::vector<StoredEvent> List(SqlConnection& conn, const Filter& filter) {
    // $1 only says whether a name was asked for; $2 carries it. A missing sinceMs becomes 0, which
    // leaves nothing out, as ParseBatch refuses negative times. The oldest events come first, so
    // the limit cuts off the newest.
    SqlRows rows =
        conn.Query("SELECT id, app_instance_id, name, params, event_time, received_at FROM analytics_events "
                   "WHERE ($1 = '' OR name = $2) AND event_time >= $3 ORDER BY event_time, id LIMIT $4",
                   {filter.name ? std::string("x") : std::string(), filter.name.value_or(""),
                    filter.sinceMs.value_or(0), filter.limit});
    std::vector<StoredEvent> out;
    for (const SqlRow& r : rows) {
        json params = json::parse(r.Text(3), nullptr, false);
        // Stored parameters that do not parse are shown as an empty object, so one such row does
        // not spoil the list.
        out.push_back({r.Int(0), r.Text(1), r.Text(2), params.is_discarded() ? json::object() : params,
                       r.Int(4), r.Int(5)});
    }
    return out;
}

// Counts events, not players: a level started five times by one device adds 5 to started. Levels
// with no such event have no row.
std::vector<LevelFunnel> Funnel(SqlConnection& conn) {
    SqlRows rows = conn.Query("SELECT level, SUM(CASE WHEN name = 'level_start' THEN 1 ELSE 0 END), "
                              "SUM(CASE WHEN name = 'level_end' THEN 1 ELSE 0 END), "
                              "SUM(CASE WHEN name = 'level_failed' THEN 1 ELSE 0 END) FROM analytics_events "
                              "WHERE level IS NOT NULL GROUP BY level ORDER BY level");
    std::vector<LevelFunnel> out;
    for (const SqlRow& r : rows)
        out.push_back({r.Int(0), r.Int(1), r.Int(2), r.Int(3)});
    return out;
}

} // namespace Server::AnalyticsEvents
