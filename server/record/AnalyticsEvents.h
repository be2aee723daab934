// The analytics events of the game: each batch the app sends is stored once, whatever number of times it
// arrives, and each event keeps its name, parameters, app instance and time.
#pragma once

#include "common/Result.h"
#include "server/store/SqlConnection.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server::AnalyticsEvents {

struct Event {
    std::string name;
    nlohmann::json params = nlohmann::json::object(); // names to texts or whole numbers
    int64_t timeMs = 0;                               // when the app logged it
};

struct Batch {
    std::string appInstanceId;
    std::string batchId; // the app's own id of the batch: a repeat stores nothing
    std::vector<Event> events;
};

struct StoredEvent {
    int64_t id = 0;
    std::string appInstanceId, name;
    nlohmann::json params;
    int64_t timeMs = 0, receivedAtMs = 0;
};

inline constexpr size_t kMaxBodyBytes = 256u * 1024u;
inline constexpr size_t kMaxEvents = 500;

// {"app_instance_id": "...", "batch_id": "...", "events": [{"name": "...", "params": {...}, "time_ms": N}]};
// the error names what is wrong.
Common::Result<Batch> ParseBatch(std::string_view body);

// The number of events stored now (0 for a batch seen before).
int64_t AddBatch(SqlConnection& conn, const Batch& batch);

struct Filter {
    std::optional<std::string> name;
    std::optional<int64_t> sinceMs;
    int64_t limit = 1000;
};
std::vector<StoredEvent> List(SqlConnection& conn, const Filter& filter);

struct LevelFunnel {
    int64_t level = 0, started = 0, won = 0, failed = 0;
};
// Per level: level starts, level ends (wins) and "level_failed" events.
std::vector<LevelFunnel> Funnel(SqlConnection& conn);

} // namespace Server::AnalyticsEvents
