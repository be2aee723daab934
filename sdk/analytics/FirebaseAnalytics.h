// The analytics client of the app: events are queued in the player's data and sent to the analytics
// service in batches from the frame loop, never waiting on the network; a batch keeps its id until the
// service has it, so a restart neither loses nor doubles events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Firebase::Analytics {

inline constexpr const char* EventLevelStart = "level_start";
inline constexpr const char* EventLevelEnd = "level_end";
inline constexpr const char* ParameterLevel = "level";

struct Parameter {
    std::string name;
    std::variant<std::int64_t, std::string> value;
};

class FirebaseAnalytics {
public:
    // Sends to the analytics service on that host, stepped once per frame by an object of its own that
    // survives scene loads (made in the active scene of the running application).
    static void Initialize(std::string serviceHost);
    static bool Initialized();

    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {});
    static void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value);

    // One step of the sender: starts the next batch or reads the reply of the one in flight. The frame loop
    // calls it; tests may too.
    static void Pump();

    // Events logged and not yet accepted by the service (a batch in flight included).
    static std::size_t PendingEvents();
    // This install's id, made on first use and kept in the player's data.
    static std::string AppInstanceId();

    static constexpr std::size_t kMaxBatchEvents = 100;
    // A failed batch waits this long (real seconds) before it is sent again.
    static constexpr double kRetrySeconds = 10;

    // Forgets the sender's memory (not the queue in the player's data), as a new process would start.
    static void ResetForTests();
};

} // namespace Firebase::Analytics
