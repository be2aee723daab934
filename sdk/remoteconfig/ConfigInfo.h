// What the remote configuration service said last, and one value as the game reads it.
#pragma once

#include "engine/time/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sdk::RemoteConfig {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    Engine::DateTime fetchTime;        // local time of the last successful fetch
    Engine::DateTime throttledEndTime; // local time the service fetches for this device again
    std::string failureDetail;         // why the last fetch failed, for the log
};

// Where a value came from: nothing known for the key, the defaults, or the service.
enum class ValueSource { Static = 0, Default = 1, Remote = 2 };

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;

    const std::string& StringValue() const { return text; }
    // The whole 64-bit number the text writes; nothing when it writes none (a Static value reads as 0).
    std::optional<std::int64_t> LongValue() const;
};

} // namespace Sdk::RemoteConfig
