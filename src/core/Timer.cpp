/*
 * Measures time against the wall clock and shows it as minutes and seconds, counting up or down.
 * Starting records a start time and a length; each Update recomputes the elapsed time from those
 * two instead of adding up frames. Once the elapsed time reaches the length, the next Update stops
 * the timer and raises the finished event.
 */
#include "src/core/Timer.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/time/WallClock.h"

#include <algorithm>
#include <cmath>

namespace Velmaro::Timer {

void Timer::StartTimer(float timeRemaining, std::string format, TypeTimer typeTimer) {
    StartTimer(timeRemaining, Engine::WallClock::Now(), std::move(format), typeTimer);
}

void Timer::StartTimer(float remaining, Engine::DateTime start, std::string displayFormat, TypeTimer type) {
    timeRemaining = remaining;
    startTime = start;
    format = std::move(displayFormat);
    typeTimer = type;
    currentTimeRemaining = 0;
    timerIsRunning = true;
}

// Resumes without moving startTime, so time spent paused counts as elapsed.
void Timer::StartTimer() {
    timerIsRunning = true;
}

void Timer::PauseTimer() {
    timerIsRunning = false;
}

void Timer::Start() {
    if (onAwake)
        StartTimer(timeRemaining, format, typeTimer);
}

void Timer::Update() {
    if (!timerIsRunning)
        return;
    // This tests the elapsed time of the previous Update, so the final value is shown once before
    // the timer finishes. A length of zero finishes on the first Update.
    if (currentTimeRemaining < timeRemaining) {
        currentTimeRemaining = static_cast<float>((Engine::WallClock::Now() - startTime).TotalSeconds());
        float shown =
            typeTimer == TypeTimer::Crescent ? currentTimeRemaining : timeRemaining - currentTimeRemaining;
        // A long pause or a clock set back can put the elapsed time outside the timer; the display stays
        // within it rather than showing negative minutes.
        Show(std::clamp(shown, 0.0f, std::max(timeRemaining, 0.0f)));
    } else {
        Engine::Log::Info("Time has run out!");
        timeRemaining = 0;
        // Cleared before the event is raised, so a handler that starts the timer again leaves it
        // running.
        timerIsRunning = false;
        timeIsFinished.Invoke();
    }
}

void Timer::Show(float seconds) {
    // The added second makes 125.4 show as 2 minutes 6 seconds, and 0 as 1 second.
    float t = seconds + 1;
    int minutes = static_cast<int>(std::floor(t / 60));
    int wholeSeconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (Engine::Text* label = timeText.Get())
        label->text = Engine::FormatText(format, {minutes, wholeSeconds});
}

} // namespace Velmaro::Timer
