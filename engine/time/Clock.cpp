/*
 * Advances frame time, adding the raw delta and the scaled delta to separate totals, and hands out
 * the installed clock or a shared one that stands still.
 */
#include "engine/time/Clock.h"

namespace Engine {

namespace {
Clock* current = nullptr;

VirtualClock& StoppedClock() {
    static VirtualClock clock;
    return clock;
}
} // namespace

void Clock::Advance(float delta) {
    // Written as a negation so that NaN also becomes 0 instead of spoiling both totals for good.
    if (!(delta > 0))
        delta = 0;
    unscaledDelta = delta;
    scaledDelta = delta * scale;
    unscaled += delta;
    scaledTime += static_cast<double>(scaledDelta);
    ++frames;
}

Clock& Clock::Current() {
    // A null pointer selects the stopped clock.
    return current ? *current : StoppedClock();
}

void Clock::SetCurrent(Clock* clock) {
    current = clock;
}

RealClock::RealClock() : start(std::chrono::steady_clock::now()), lastFrame(start) {}

double RealClock::realtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

float RealClock::MeasureFrame() {
    auto now = std::chrono::steady_clock::now();
    float seconds = std::chrono::duration<float>(now - lastFrame).count();
    lastFrame = now;
    return seconds;
}

} // namespace Engine
