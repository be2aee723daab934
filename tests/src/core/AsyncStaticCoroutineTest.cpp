/*
 * Checks that a routine started through AsyncStaticCoroutine reports its end exactly once, whether
 * it finishes, is stopped, stops itself or throws. Frames advance only when a test steps its
 * TestApplication, so the tick counts are exact. The routine map and the host reference are static
 * and outlive an application, so the tests also check that ended routines leave no entry and that
 * a later application gets a working host.
 */
#include "src/core/AsyncStaticCoroutine.h"

#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

// Waits before it counts, so starting the routine adds no tick and each later frame adds one. The
// counter is held by reference and must outlive the routine.
Routine Ticks(int& ticks, int count) {
    for (int i = 0; i < count; ++i) {
        co_await NextFrame{};
        ++ticks;
    }
}

TEST(AsyncStaticCoroutine, HostIsAPersistentObjectAndRoutinesSurviveSceneLoads) {
    TestApplication app;
    app.Scenes().AddScene("Start", [](Scene&) {});
    app.Scenes().AddScene("Map", [](Scene&) {});
    app.Scenes().LoadScene("Start");
    int ticks = 0;
    int finished = 0;
    auto handle = AsyncStaticCoroutine::StartAsyncCoroutine(Ticks(ticks, 4), [&] { ++finished; });
    ASSERT_TRUE(handle);
    EXPECT_NE(app.Scenes().PersistentScene().FindObject("AsyncStaticCoroutine"), nullptr);
    EXPECT_TRUE(AsyncStaticCoroutine::mapCoroutineSettings.Forward.Contains(handle));
    app.Step(0.1f);
    app.Scenes().LoadScene("Map");
    // One frame before the load and five after it make six, two more than the routine needs. The
    // spare frames would expose an extra tick or a second callback.
    app.StepFrames(5, 0.1f);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(AsyncStaticCoroutine::mapCoroutineSettings.Forward.Contains(handle));
}

TEST(AsyncStaticCoroutine, StopEarlyCallsBackExactlyOnceAndASecondStopDoesNothing) {
    TestApplication app;
    int ticks = 0;
    int finished = 0;
    auto handle = AsyncStaticCoroutine::StartAsyncCoroutine(Ticks(ticks, 10), [&] { ++finished; });
    app.StepFrames(2, 0.1f);
    AsyncStaticCoroutine::StopAsyncCoroutine(handle);
    // The callback has already run when the stop call returns, with no frame in between.
    EXPECT_EQ(finished, 1);
    AsyncStaticCoroutine::StopAsyncCoroutine(handle);
    app.StepFrames(5, 0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(AsyncStaticCoroutine::mapCoroutineSettings.Count(), 0u);
}

TEST(AsyncStaticCoroutine, RoutineEndingBeforeItsFirstWaitCallsBackOnceAndLeavesNoEntry) {
    TestApplication app;
    int finished = 0;
    // This routine ends inside the start call, so the callback comes before the caller has a
    // handle, and no entry may be left behind for it.
    auto instant = []() -> Routine { co_return; };
    auto handle = AsyncStaticCoroutine::StartAsyncCoroutine(instant(), [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(AsyncStaticCoroutine::mapCoroutineSettings.Count(), 0u);
    AsyncStaticCoroutine::StopAsyncCoroutine(handle);
    EXPECT_EQ(finished, 1);
}

TEST(AsyncStaticCoroutine, RoutineStoppingItselfIsReportedOnce) {
    TestApplication app;
    int finished = 0;
    // The routine takes the handle by reference because it is assigned only when the start call
    // returns. Waiting one frame first ensures that it reads the assigned value.
    RoutineHandle self;
    auto body = [](RoutineHandle& self) -> Routine {
        co_await NextFrame{};
        AsyncStaticCoroutine::StopAsyncCoroutine(self);
    };
    self = AsyncStaticCoroutine::StartAsyncCoroutine(body(self), [&] { ++finished; });
    app.StepFrames(3, 0.1f);
    EXPECT_EQ(finished, 1);
}

TEST(AsyncStaticCoroutine, FailingRoutineIsLoggedAndStillCallsBack) {
    // Keeps the expected error off the console, while the capture still records it for the check
    // below.
    Log::SetConsole(false);
    LogCapture capture;
    TestApplication app;
    int finished = 0;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("no reply");
    };
    AsyncStaticCoroutine::StartAsyncCoroutine(failing(), [&] { ++finished; });
    app.StepFrames(2, 0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(capture.Has(LogLevel::Error, "Exception in routine: no reply"));
    EXPECT_EQ(AsyncStaticCoroutine::mapCoroutineSettings.Count(), 0u);
    Log::SetConsole(true);
}

TEST(AsyncStaticCoroutine, ANewApplicationGetsANewHost) {
    int ticks = 0;
    {
        TestApplication first;
        // A hundred ticks keep the routine unfinished when its application is destroyed.
        AsyncStaticCoroutine::StartAsyncCoroutine(Ticks(ticks, 100));
        first.Step(0.1f);
    }
    EXPECT_FALSE(AsyncStaticCoroutine::monoAsync);
    TestApplication second;
    auto handle = AsyncStaticCoroutine::StartAsyncCoroutine(Ticks(ticks, 1));
    EXPECT_TRUE(handle);
    EXPECT_EQ(AsyncStaticCoroutine::mapCoroutineSettings.Count(), 1u) << "the dead host's entry is gone";
    second.Step(0.1f);
    // One tick came from each application, so the first routine did not resume under the second.
    EXPECT_EQ(ticks, 2);
}

} // namespace
