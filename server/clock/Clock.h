// The server's one clock: the system's time, or, on a server started for tests, a time an operator set that
// runs on from there. Every rule that depends on the day or the hour reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Server {

class Clock {
public:
    // Milliseconds since 1970-01-01 UTC.
    static int64_t NowMs();

    // Allows Set and Clear for the rest of the process: the program does this for --test-clock only.
    static void AllowSetting();
    static bool SettingAllowed();
    // From now on the clock reads `ms` and runs on from it. Empty on success, else why not.
    static std::string Set(int64_t ms);
    static std::string Clear();
    static bool IsSet();

    // "2026-03-01T12:00:00Z" (seconds and the Z may be left out) or milliseconds since 1970 as digits.
    static std::optional<int64_t> ParseTime(std::string_view text);
    static std::string FormatTime(int64_t ms);
};

} // namespace Server
