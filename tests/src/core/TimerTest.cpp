/*
 * Checks the countdown and count-up Timer through the label it writes, its finished event, its
 * running flag and its log lines. The fixture sets the wall clock to a fixed moment, and Frame
 * advances that clock and then steps the application. Elapsed time comes from the wall clock, so a
 * test can imitate a long absence by back-dating the start.
 */
#include "src/core/Timer.h"

#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>

using namespace Engine;
using Velmaro::Timer::Timer;
using Velmaro::Timer::TypeTimer;

namespace {

class TimerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        WallClock::Set(DateTime::Create(2024, 5, 1, 12, 0, 0).Value());
        auto* object = app.Scenes().GetActiveScene().CreateObject("Countdown");
        label = object->AddComponent<Text>();
        timer = object->AddComponent<Timer>();
        timer->timeText = label;
        app.Step(0); // Start
    }
    // The wall clock and the console switch are global, so both are put back for the tests that
    // follow.
    void TearDown() override {
        WallClock::UseReal();
        Log::SetConsole(true);
    }
    // Both clocks move together: wall time for the timer, frame time for the loop.
    void Frame(double seconds) {
        // The clock moves first, so that the step already sees the new time.
        WallClock::Advance(TimeSpan::FromSeconds(seconds));
        app.Step(static_cast<float>(seconds));
    }

    // Declared before app, so it is destroyed after it and outlives the application.
    LogCapture capture;
    TestApplication app;
    Text* label = nullptr;
    Timer* timer = nullptr;
};

TEST_F(TimerFixture, DecreasingTenSecondsShowsTenAtStartAndFinishesOnceAfterTen) {
    int finished = 0;
    timer->timeIsFinished.Add([&] { ++finished; });
    timer->StartTimer(10, "{0:00}:{1:00}", TypeTimer::Decreasing);
    Frame(0.02);
    // 9.98 s are left; adding one second gives 10.98, shown as 00:10.
    EXPECT_EQ(label->text, "00:10");
    // Brings the total to 500 frames of 0.02 s, exactly 10 s. Nothing is left, the added second
    // shows 00:01, and the event has not fired yet.
    for (int i = 0; i < 499; ++i)
        Frame(0.02);
    EXPECT_EQ(label->text, "00:01");
    EXPECT_EQ(finished, 0);
    // More frames than the finish needs, to show that the event fires once and is not repeated.
    Frame(0.02);
    Frame(0.02);
    Frame(0.02);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(timer->timerIsRunning);
    EXPECT_EQ(timer->timeRemaining, 0);
    EXPECT_EQ(capture.Count("Time has run out!"), 1u);
}

TEST_F(TimerFixture, ShownValueAddsOneSecondThenSplitsMinutesAndSeconds) {
    struct Row {
        TypeTimer type;
        float length;
        double elapsed;
        const char* format;
        const char* shown;
    };
    // Each row adds 1 s and drops the fraction: 59.2 becomes 60.2, shown as 01:00, and 125.3
    // becomes 126.3, shown as 02:06. In the last row the remainder is held at 0, so 00:01 is
    // shown.
    const Row rows[] = {
        {TypeTimer::Decreasing, 60, 0.8, "{0:00}:{1:00}", "01:00"},  // 59.2 left
        {TypeTimer::Decreasing, 60, 59.5, "{0:00}:{1:00}", "00:01"}, // 0.5 left
        {TypeTimer::Crescent, 600, 125.3, "{0:00}:{1:00}", "02:06"},
        {TypeTimer::Crescent, 600, 8.4, "{0}m {1}s", "0m 9s"},
        {TypeTimer::Decreasing, 10, 30, "{0:00}:{1:00}", "00:01"}, // a long pause: never negative
    };
    for (const Row& r : rows) {
        // The start lies in the past, so the elapsed time is there at once. The step that follows
        // moves only frame time and leaves the row's numbers unchanged.
        timer->StartTimer(r.length, WallClock::Now() - TimeSpan::FromSeconds(r.elapsed), r.format, r.type);
        app.Step(0.02f);
        EXPECT_EQ(label->text, r.shown) << r.format << " after " << r.elapsed;
    }
}

TEST_F(TimerFixture, PauseStopsTheDisplayButWallTimeGoesOn) {
    timer->StartTimer(100, "{0:00}:{1:00}", TypeTimer::Crescent);
    Frame(5);
    EXPECT_EQ(label->text, "00:06");
    timer->PauseTimer();
    Frame(20);
    EXPECT_EQ(label->text, "00:06");
    timer->StartTimer();
    // The paused 20 s count as well: 5 + 20 + 1 is 26 s, shown as 00:27.
    Frame(1);
    EXPECT_EQ(label->text, "00:27");
}

TEST_F(TimerFixture, OnAwakeStartsWhenTheComponentStarts) {
    auto* object = app.Scenes().GetActiveScene().CreateObject("Auto");
    auto* text = object->AddComponent<Text>();
    auto* autoTimer = object->AddComponent<Timer>();
    autoTimer->onAwake = true;
    autoTimer->timeText = text;
    autoTimer->typeTimer = TypeTimer::Decreasing;
    autoTimer->timeRemaining = 90;
    // The first frame starts the timer and the second updates it: with 0.5 s gone, 89.5 + 1 is
    // 90.5, shown as 01:30.
    Frame(0.5);
    EXPECT_TRUE(autoTimer->timerIsRunning);
    Frame(0.5);
    EXPECT_EQ(text->text, "01:30");
}

TEST_F(TimerFixture, MalformedFormatIsLoggedNotFatal) {
    // The second placeholder lacks its closing brace. The error must end up in the log and not
    // escape from Step, and the timer keeps running.
    timer->StartTimer(10, "{0:00}:{1:00", TypeTimer::Decreasing);
    Frame(1);
    EXPECT_TRUE(timer->timerIsRunning);
    EXPECT_FALSE(capture.Lines().empty());
}

} // namespace
