/*
 * Checks when coroutine routines resume, how they nest, and what ends them. A test starts a
 * routine on a TestApplication, advances the frames by hand with a fixed time step, and compares a
 * list of marks with the expected order. Trace adds the frame number to its marks, so a wait that
 * ends one frame early or late changes the text. Frame 0 is the time before the first Step. Tests
 * that expect log output switch the shared console setting off and must switch it back on at the
 * end.
 */
#include "engine/routine/Routine.h"
#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Records the frame count at which each step of a routine ran.
struct Trace {
    std::vector<std::string> marks;
    void Mark(const std::string& what) { marks.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

// The coroutine keeps a reference to the trace, not a copy, so the trace has to outlive the
// routine. The tests declare it before the application, which is therefore destroyed first.
Routine WaitThenMark(Trace& trace, float seconds) {
    co_await WaitForSeconds(seconds);
    trace.Mark("scaled");
}

Routine WaitRealtimeThenMark(Trace& trace, float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    trace.Mark("real");
}

struct TimingCase {
    const char* name;
    float seconds;
    float dt;
    int expectedFrame;
};

class ScaledWait : public ::testing::TestWithParam<TimingCase> {};

TEST_P(ScaledWait, ResumesOnTheFirstFrameAtOrPastTheDeadline) {
    const TimingCase& c = GetParam();
    Trace trace;
    TestApplication app;
    app.Routines().Start(WaitThenMark(trace, c.seconds));
    for (int i = 0; i < 40 && trace.marks.empty(); ++i)
        app.Step(c.dt);
    ASSERT_EQ(trace.marks.size(), 1u) << c.name;
    EXPECT_EQ(trace.marks[0], "scaled@" + std::to_string(c.expectedFrame)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledWait,
                         ::testing::Values(TimingCase{"HalfSecondAtTenthSeconds", 0.5f, 0.1f, 5},
                                           TimingCase{"HalfSecondAtSixtyHertz", 0.5f, 1.0f / 60, 30},
                                           TimingCase{"ZeroSecondsStillWaitsAFrame", 0.0f, 0.1f, 1},
                                           TimingCase{"BetweenFramesRoundsUp", 0.25f, 0.1f, 3},
                                           TimingCase{"NegativeActsAsZero", -1.0f, 0.1f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    Trace trace;
    TestApplication app;
    auto body = [](Trace& t) -> Routine {
        t.Mark("before");
        co_await NextFrame{};
        t.Mark("after");
    };
    app.Routines().Start(body(trace));
    // Nothing has been stepped yet, so this mark was made inside Start itself.
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"before@0"}));
    app.Step(0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"before@0", "after@1"}));
}

TEST(Routine, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
    Trace trace;
    TestApplication app;
    app.clock().SetTimeScale(0);
    app.Routines().Start(WaitThenMark(trace, 0.3f));
    app.Routines().Start(WaitRealtimeThenMark(trace, 0.3f));
    app.StepFrames(10, 0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"real@3"}));
    EXPECT_EQ(Time::time(), 0.0);
    // Ten frames have passed without scaled time moving. The wait of 0.3 now needs three more,
    // which gives frame 13.
    app.clock().SetTimeScale(1);
    app.StepFrames(3, 0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"real@3", "scaled@13"}));
}

// The count of 3 after three steps shows that Start does not call the condition itself. Opening
// before frame 4 ends the first wait there; frames 5 and 6 hold the second, and closing before
// frame 7 ends it.
TEST(Routine, WaitUntilAndWaitWhileAreCheckedOncePerFrame) {
    Trace trace;
    TestApplication app;
    int checks = 0;
    bool open = false;
    auto body = [](Trace& t, int& checks, bool& open) -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        t.Mark("until");
        co_await WaitWhile([&] { return open; });
        t.Mark("while");
    };
    app.Routines().Start(body(trace, checks, open));
    app.StepFrames(3, 0.1f);
    EXPECT_EQ(checks, 3);
    open = true;
    app.Step(0.1f);
    app.StepFrames(2, 0.1f);
    open = false;
    app.Step(0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"until@4", "while@7"}));
}

TEST(Routine, EndOfFrameAndFixedUpdatePhases) {
    TestApplication app;
    std::vector<std::string> order;
    struct Probe : Component {
        std::vector<std::string>* order;
        void Update() override { order->push_back("Update"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
        void FixedUpdate() override { order->push_back("FixedUpdate"); }
    };
    auto* probe = app.Scenes().GetActiveScene().CreateObject("p")->AddComponent<Probe>();
    // Has to be set before the first Step, because the probe's methods write through this pointer.
    probe->order = &order;
    app.Step(0.0f); // start the probe
    // Drops whatever the probe recorded while starting, so the list begins with a full frame.
    order.clear();
    auto body = [](std::vector<std::string>& o) -> Routine {
        co_await EndOfFrame{};
        o.push_back("EndOfFrame");
        co_await WaitForFixedUpdate{};
        o.push_back("AfterFixed");
        co_await NextFrame{};
        o.push_back("NextFrame");
    };
    app.Routines().Start(body(order));
    app.StepFrames(3, 0.02f);
    // Each row is one frame. NextFrame is awaited during the fixed phase of the second frame, yet
    // it does not resume in that same frame: it resumes in the third, between Update and
    // LateUpdate.
    EXPECT_EQ(order, (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate", "EndOfFrame", //
                                               "FixedUpdate", "AfterFixed", "Update", "LateUpdate", //
                                               "FixedUpdate", "Update", "NextFrame", "LateUpdate"}));
}

Routine Inner(Trace& trace) {
    trace.Mark("inner start");
    co_await WaitForSeconds(0.2f);
    trace.Mark("inner end");
}

Routine Outer(Trace& trace) {
    trace.Mark("outer start");
    co_await Inner(trace);
    trace.Mark("outer after inner");
    // The lambda object is gone after this statement, so the trace is passed as a parameter; a
    // capture would be read through the destroyed lambda.
    Routine quick = [](Trace& t) -> Routine {
        t.Mark("quick");
        co_return;
    }(trace);
    co_await quick;
    trace.Mark("outer end");
}

TEST(Routine, NestedRoutinesRunToTheirEndBeforeTheCallerGoesOn) {
    Trace trace;
    TestApplication app;
    auto handle = app.Routines().Start(Outer(trace));
    app.StepFrames(3, 0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"outer start@0", "inner start@0", "inner end@2",
                                                     "outer after inner@2", "quick@2", "outer end@2"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, StoppingTheOuterRoutineDestroysTheNestedOne) {
    Trace trace;
    TestApplication app;
    auto handle = app.Routines().Start(Outer(trace));
    app.Step(0.1f);
    app.Routines().Stop(handle);
    // Stopping a routine that has already been stopped must do nothing, and so must stopping an
    // empty handle, as the last line of this test does.
    app.Routines().Stop(handle);
    app.StepFrames(5, 0.1f);
    // The five further frames are more than Inner's 0.2 seconds, so a surviving nested routine
    // would have added "inner end".
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"outer start@0", "inner start@0"}));
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
    app.Routines().Stop(RoutineHandle{});
}

Routine Throws(Trace& trace) {
    trace.Mark("a");
    co_await NextFrame{};
    throw std::runtime_error("reply was not JSON");
}

// The exception is thrown when Throws resumes on frame 1, and it comes out of the co_await
// expression here, so an ordinary try block can catch it.
Routine CatchesNested(Trace& trace) {
    try {
        co_await Throws(trace);
    } catch (const std::exception& e) {
        trace.Mark(std::string("caught ") + e.what());
    }
}

TEST(Routine, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    Log::SetConsole(false);
    LogCapture capture;
    Trace trace;
    TestApplication app;
    auto failing = app.Routines().Start(Throws(trace));
    auto healthy = app.Routines().Start(WaitThenMark(trace, 0.3f));
    app.StepFrames(3, 0.1f);
    EXPECT_TRUE(capture.Has(LogLevel::Error, "Exception in routine: reply was not JSON"));
    EXPECT_FALSE(failing.IsRunning());
    // The other routine still finishes on time, so the exception did not disturb the runner.
    EXPECT_EQ(trace.marks.back(), "scaled@3");
    Log::SetConsole(true);
}

TEST(Routine, NestedExceptionReachesTheCallersCatch) {
    Log::SetConsole(false);
    LogCapture capture;
    Trace trace;
    TestApplication app;
    app.Routines().Start(CatchesNested(trace));
    app.Step(0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"a@0", "caught reply was not JSON@1"}));
    // A caught exception is not logged.
    EXPECT_TRUE(capture.Lines().empty());
    Log::SetConsole(true);
}

// Counts its own polls. With pollsUntilDone at 2, the first two calls return false and the third
// returns true, hence the reply on frame 3.
struct FakeRequest {
    int pollsUntilDone;
    int polls = 0;
    bool IsDone() { return ++polls > pollsUntilDone; }
};

TEST(Routine, AwaitsAnyOperationWithIsDone) {
    Trace trace;
    TestApplication app;
    FakeRequest request{2};
    auto body = [](Trace& t, FakeRequest& r) -> Routine {
        co_await r;
        t.Mark("reply");
    };
    app.Routines().Start(body(trace, request));
    app.StepFrames(5, 0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"reply@3"}));
    // The count is read from the test's own object, so the routine polled it and not a copy. It
    // stays at 3 although five frames ran, so polling ends with the wait.
    EXPECT_EQ(request.polls, 3);
}

TEST(Routine, ComponentRoutineEndsSilentlyOnDeactivationAndDestruction) {
    Log::SetConsole(false);
    LogCapture capture;
    Trace trace;
    TestApplication app;
    // Loops forever, so it can end only from outside.
    auto ticker = [](Trace& t) -> Routine {
        for (;;) {
            co_await NextFrame{};
            t.Mark("tick");
        }
    };
    auto& scene = app.Scenes().GetActiveScene();
    auto* a = scene.CreateObject("a")->AddComponent<Component>();
    auto* b = scene.CreateObject("b")->AddComponent<Component>();
    auto handleA = a->StartRoutine(ticker(trace));
    auto handleB = b->StartRoutine(ticker(trace));
    app.Step(0.1f);
    EXPECT_EQ(trace.marks.size(), 2u);

    // Ends the routine at once, without waiting for a step, whereas Destroy below lets b finish
    // the coming frame.
    a->sceneObject()->SetActive(false);
    EXPECT_FALSE(handleA.IsRunning());
    Destroy(b->sceneObject());
    app.Step(0.1f); // b still ticks in the frame of its Destroy
    app.StepFrames(3, 0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"tick@1", "tick@1", "tick@2"}));
    EXPECT_FALSE(handleB.IsRunning());

    a->sceneObject()->SetActive(true);
    app.Step(0.1f);
    EXPECT_EQ(trace.marks.size(), 3u) << "reactivation does not restart routines";

    EXPECT_FALSE(capture.HasFragment("Exception"));
    a->sceneObject()->SetActive(false);
    // Starting on an inactive object gives a handle that tests false and logs a message, rather
    // than throwing.
    EXPECT_FALSE(a->StartRoutine(ticker(trace)));
    EXPECT_TRUE(capture.HasFragment("couldn't be started"));
    Log::SetConsole(true);
}

// Disabling a component differs from deactivating its object: the routine goes on and marks on
// frame 1.
TEST(Routine, DisablingTheComponentKeepsItsRoutines) {
    Trace trace;
    TestApplication app;
    auto* c = app.Scenes().GetActiveScene().CreateObject("a")->AddComponent<Component>();
    auto handle = c->StartRoutine(WaitThenMark(trace, 0.1f));
    c->SetEnabled(false);
    app.Step(0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"scaled@1"}));
    EXPECT_FALSE(handle.IsRunning());
}

// The handle is passed by reference because it is assigned only when Start returns. The first wait
// makes sure that has happened before the body reads it.
TEST(Routine, ARoutineThatStopsItselfRunsToItsNextWaitOnly) {
    Trace trace;
    TestApplication app;
    RoutineHandle self;
    auto body = [](Trace& t, RoutineRunner& runner, RoutineHandle& self) -> Routine {
        co_await NextFrame{};
        // Stop is called while this very routine is running. The code up to the next co_await
        // still executes, and the routine is not resumed after that.
        runner.Stop(self);
        t.Mark("after stop");
        co_await NextFrame{};
        t.Mark("never");
    };
    self = app.Routines().Start(body(trace, app.Routines(), self));
    app.StepFrames(3, 0.1f);
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"after stop@1"}));
    EXPECT_EQ(app.Routines().RunningCount(), 0u);
}

TEST(Routine, RoutineStartedInsideAPhaseWaitsForALaterFrame) {
    Trace trace;
    TestApplication app;
    auto child = [](Trace& t) -> Routine {
        co_await NextFrame{};
        t.Mark("child");
    };
    // This lambda captures by reference, so the closure must stay alive while the routine runs; as
    // a named local it lasts until the test ends.
    auto parent = [&](Trace& t) -> Routine {
        co_await NextFrame{};
        app.Routines().Start(child(t));
        t.Mark("parent");
    };
    app.Routines().Start(parent(trace));
    app.StepFrames(3, 0.1f);
    // The child starts while frame 1 is resuming its waiting routines, and its own NextFrame must
    // not be met in that same pass.
    EXPECT_EQ(trace.marks, (std::vector<std::string>{"parent@1", "child@2"}));
}

} // namespace
