// A countdown or stopwatch that writes its minutes and seconds into a text element once per frame.
//
// Elapsed time is wall-clock time since startTime, so the timer keeps counting while the app is paused.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"

#include <string>

namespace Velmaro::Timer {

enum class TypeTimer { Crescent = 0, Decreasing = 1 };

// The resend lock of the e-mail check composes one; the events scene will, for its challenge countdowns.
class Timer : public Engine::Component {
public:
    bool onAwake = false;
    TypeTimer typeTimer = TypeTimer::Crescent;
    float timeRemaining = 10;
    // {0} minutes, {1} seconds.
    std::string format = "{0:00}:{1:00}";
    Engine::Ref<Engine::Text> timeText;
    Engine::Event<> timeIsFinished;

    bool timerIsRunning = false;
    float currentTimeRemaining = 0;
    Engine::DateTime startTime;

    float timeLeft() const { return timeRemaining - currentTimeRemaining; }

    void StartTimer(float timeRemaining, std::string format, TypeTimer typeTimer);
    // Resumes a timer that began at startTime: the time since then counts as elapsed.
    void StartTimer(float timeRemaining, Engine::DateTime startTime, std::string format, TypeTimer typeTimer);
    void StartTimer();
    void PauseTimer();

    void Start() override;
    void Update() override;

private:
    void Show(float seconds);
};

} // namespace Velmaro::Timer
