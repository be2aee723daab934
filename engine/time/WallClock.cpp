/*
 * Supplies the current time from the system clock or from a frozen instant, and the local offset
 * from the system or from an override. The instant is kept in universal ticks and local time is
 * derived by adding the offset. All of it lives in one shared State behind a mutex; the helpers
 * ending in Locked expect the caller to hold it.
 */
#include "engine/time/WallClock.h"

#include "engine/os/LocalTime.h"

#include <chrono>
#include <ctime>
#include <mutex>

namespace Engine {

namespace {
struct State {
    std::mutex mutex;
    std::optional<std::int64_t> fixedUtcTicks;
    std::optional<TimeSpan> offset;
};
// Created on first use, which the language makes thread-safe.
State& TheState() {
    static State state;
    return state;
}

std::int64_t RealUtcTicks() {
    using namespace std::chrono;
    // Nanoseconds divided by 100 give ticks.
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::UnixEpochTicks + since / 100;
}

TimeSpan SystemOffset(std::int64_t utcTicks) {
    const auto seconds = (utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    const std::time_t t = static_cast<std::time_t>(seconds);
    // The lookup is made for the given instant, so daylight saving is followed; a failed lookup
    // counts as zero offset.
    const auto local = LocalTime::At(t);
    if (!local)
        return TimeSpan::Zero();
    return TimeSpan(static_cast<std::int64_t>(local->utcOffsetSeconds) * TimeSpan::TicksPerSecond);
}

TimeSpan OffsetLocked(State& s, std::int64_t utcTicks) {
    // An override applies to every instant alike.
    return s.offset ? *s.offset : SystemOffset(utcTicks);
}

std::int64_t UtcTicksLocked(State& s) {
    return s.fixedUtcTicks ? *s.fixedUtcTicks : RealUtcTicks();
}
} // namespace

DateTime WallClock::UtcNow() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return DateTime(UtcTicksLocked(s), DateTimeKind::Utc);
}

DateTime WallClock::Now() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    const auto utc = UtcTicksLocked(s);
    return DateTime(utc + OffsetLocked(s, utc).Ticks(), DateTimeKind::Local);
}

DateTime WallClock::Today() {
    // Takes no lock itself, because Now locks the same non-recursive mutex.
    return Now().Date();
}

void WallClock::Set(DateTime now) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (now.Kind() == DateTimeKind::Utc) {
        s.fixedUtcTicks = now.Ticks();
    } else {
        // The offset of the local instant is looked up near it; one pass is right outside DST changes.
        const auto guess = now.Ticks() - OffsetLocked(s, now.Ticks()).Ticks();
        // With an override of +02:00, local 12:00 is stored as 10:00 universal.
        s.fixedUtcTicks = now.Ticks() - OffsetLocked(s, guess).Ticks();
    }
}

void WallClock::Advance(TimeSpan span) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    if (s.fixedUtcTicks)
        s.fixedUtcTicks = DateTime(*s.fixedUtcTicks).AddTicks(span.Ticks()).Ticks();
}

void WallClock::UseReal() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    // An offset override stays in force; only SetUtcOffset with an empty value removes it.
    s.fixedUtcTicks.reset();
}

bool WallClock::IsFixed() {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    return s.fixedUtcTicks.has_value();
}

TimeSpan WallClock::UtcOffset(DateTime utc) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    // The ticks are read as universal time whatever the kind of the value.
    return OffsetLocked(s, utc.Ticks());
}

void WallClock::SetUtcOffset(std::optional<TimeSpan> offset) {
    auto& s = TheState();
    std::lock_guard lock(s.mutex);
    s.offset = offset;
}

} // namespace Engine
