/*
 * Checks that a virtual clock moves only when a test advances it, and that Time reads the clock of
 * the current application. Each TestApplication becomes current when created, and ending one hands
 * that place to the newest still alive, so these tests depend on object lifetimes.
 */
#include "engine/time/Clock.h"
#include "engine/app/TestApplication.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(Clock, VirtualClockAdvancesOnlyByTheSteppedFrames) {
    VirtualClock clock;
    // A quarter is exact in binary, so the two frames add up to 0.5 without rounding error.
    clock.Advance(0.25f);
    clock.Advance(0.25f);
    EXPECT_EQ(clock.frameCount(), 2);
    EXPECT_DOUBLE_EQ(clock.time(), 0.5);
    EXPECT_DOUBLE_EQ(clock.realtimeSinceStartup(), 0.5);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(clock.fixedDeltaTime(), 0.02f);
}

TEST(Clock, TimeScaleStopsScaledTimeButNotUnscaled) {
    VirtualClock clock;
    clock.SetTimeScale(0);
    clock.Advance(1);
    EXPECT_EQ(clock.time(), 0);
    EXPECT_EQ(clock.deltaTime(), 0);
    EXPECT_EQ(clock.unscaledTime(), 1);
    EXPECT_EQ(clock.unscaledDeltaTime(), 1);
    clock.SetTimeScale(-3);
    EXPECT_EQ(clock.timeScale(), 0) << "negative scales count as 0";
    clock.SetTimeScale(0.5f);
    clock.Advance(1);
    // The first second counted for nothing at scale 0 and this one for half, while unscaled time
    // has reached 2.
    EXPECT_DOUBLE_EQ(clock.time(), 0.5);
    clock.Advance(-1);
    EXPECT_DOUBLE_EQ(clock.unscaledTime(), 2) << "negative frames count as 0";
}

TEST(Clock, TimeReadsTheRunningApplicationsClock) {
    {
        TestApplication app;
        app.StepFrames(3, 0.1f);
        EXPECT_EQ(Time::frameCount(), 3);
        Time::SetTimeScale(0.5f);
        EXPECT_EQ(app.clock().timeScale(), 0.5f);
    }
    EXPECT_EQ(Time::frameCount(), 0) << "after the application, a stopped clock";
}

TEST(Clock, CurrentIsTheNewestLiveApplicationWhateverOrderTheyEnd) {
    auto first = std::make_unique<TestApplication>();
    auto second = std::make_unique<TestApplication>();
    first->StepFrames(2, 0.1f);
    second->StepFrames(5, 0.1f);
    EXPECT_EQ(Application::Current(), second.get());
    EXPECT_EQ(Time::frameCount(), 5);
    second.reset();
    EXPECT_EQ(Application::Current(), first.get());
    EXPECT_EQ(SceneManager::Current(), &first->Scenes());
    EXPECT_EQ(Time::frameCount(), 2);
    // Ending the older application must not disturb the newer one, which has stepped no frames and
    // so reports 0.
    auto third = std::make_unique<TestApplication>();
    first.reset();
    EXPECT_EQ(Application::Current(), third.get());
    EXPECT_EQ(SceneManager::Current(), &third->Scenes());
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST(Clock, RealClockMeasuresElapsedTime) {
    // Real durations depend on the host, so only lower bounds can be checked.
    RealClock clock;
    float first = clock.MeasureFrame();
    EXPECT_GE(first, 0.0f);
    EXPECT_GE(clock.realtimeSinceStartup(), 0.0);
}

} // namespace
