// The frame clock: scaled and unscaled time of the frame loop, real for the app and virtual for tests.
#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

// Time advances only when the frame loop calls Advance, so every reader sees one value per frame.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds of scaled time since start at the beginning of this frame.
    double time() const { return scaledTime; }
    double unscaledTime() const { return unscaled; }
    // Inside FixedUpdate the delta is the fixed step, as the game code expects there.
    float deltaTime() const { return inFixedStep ? fixedStep : scaledDelta; }
    float unscaledDeltaTime() const { return unscaledDelta; }
    float fixedDeltaTime() const { return fixedStep; }
    float timeScale() const { return scale; }
    int frameCount() const { return frames; }
    virtual double realtimeSinceStartup() const = 0;

    // 0 stops scaled time (and what waits on it); unscaled time runs on. Negative values count as 0.
    void SetTimeScale(float value) { scale = value > 0 ? value : 0; }
    void SetFixedDeltaTime(float value) { fixedStep = value > 0 ? value : fixedStep; }

    // Starts a new frame that lasted unscaledDelta seconds of real time (negative values count as 0).
    void Advance(float unscaledDelta);
    void SetInFixedStep(bool value) { inFixedStep = value; }

    // The clock Engine::Time reads: the running application's, or a stopped one before any exists.
    static Clock& Current();
    static void SetCurrent(Clock* clock);

private:
    double scaledTime = 0;
    double unscaled = 0;
    float scaledDelta = 0;
    float unscaledDelta = 0;
    float fixedStep = 0.02f;
    float scale = 1;
    int frames = 0;
    bool inFixedStep = false;
};

// For tests and replays: time moves only by the frames the caller steps, instantly.
class VirtualClock : public Clock {
public:
    double realtimeSinceStartup() const override { return unscaledTime(); }
};

// For the app: MeasureFrame gives the real seconds since the previous frame.
class RealClock : public Clock {
public:
    RealClock();
    double realtimeSinceStartup() const override;
    float MeasureFrame();

private:
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastFrame;
};

// Read-only view of the current clock, named as the game code reads time.
class Time {
public:
    static double time() { return Clock::Current().time(); }
    static double unscaledTime() { return Clock::Current().unscaledTime(); }
    static float deltaTime() { return Clock::Current().deltaTime(); }
    static float unscaledDeltaTime() { return Clock::Current().unscaledDeltaTime(); }
    static float fixedDeltaTime() { return Clock::Current().fixedDeltaTime(); }
    static float timeScale() { return Clock::Current().timeScale(); }
    static void SetTimeScale(float value) { Clock::Current().SetTimeScale(value); }
    static int frameCount() { return Clock::Current().frameCount(); }
    static double realtimeSinceStartup() { return Clock::Current().realtimeSinceStartup(); }
};

} // namespace Engine
