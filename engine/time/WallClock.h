// The local and universal date and time the game reads: the real clock in the app, fixed and steppable in
// tests.
#pragma once

#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

#include <optional>

namespace Engine {

class WallClock {
public:
    static DateTime Now();    // local, kind Local
    static DateTime UtcNow(); // kind Utc
    static DateTime Today();  // local midnight

    // Freezes the clock at that instant: a Utc value as is, a Local or Unspecified one as local time.
    static void Set(DateTime now);
    // Moves a frozen clock forward (or back with a negative span); does nothing on the real clock.
    static void Advance(TimeSpan span);
    // Back to the system clock.
    static void UseReal();
    static bool IsFixed();

    // The offset of local time from UTC: the override when set, otherwise the system's for that instant.
    static TimeSpan UtcOffset(DateTime utc);
    static void SetUtcOffset(std::optional<TimeSpan> offset);
};

} // namespace Engine
