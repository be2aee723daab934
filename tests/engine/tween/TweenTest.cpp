/*
 * Checks delayed calls and scale tweens by stepping a TestApplication frame by frame. Tweens run
 * on scaled time and belong to a scene object, so they pause at time scale 0 and end without
 * calling back when the object is destroyed or its tweens are killed.
 */
#include "engine/tween/Tween.h"
#include "engine/app/TestApplication.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(Tween, DelayedCallFiresOnceOnScaledTime) {
    TestApplication app;
    auto* o = app.Scenes().GetActiveScene().CreateObject("o");
    int calls = 0;
    int frame = 0;
    Tween::DelayedCall(o, 0.3f, [&] {
        ++calls;
        frame = Time::frameCount();
    });
    // Two frames give 0.2 s, the five paused ones add nothing, and the next reaches 0.3 s, so the
    // call comes in frame 2 + 5 + 1 = 8. The last two frames show that it doesn't repeat.
    app.StepFrames(2, 0.1f);
    app.clock().SetTimeScale(0);
    app.StepFrames(5, 0.1f);
    EXPECT_EQ(calls, 0) << "paused scaled time holds the call";
    app.clock().SetTimeScale(1);
    app.StepFrames(3, 0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frame, 8);
}

TEST(Tween, DelayedCallDiesWithItsObject) {
    TestApplication app;
    auto* o = app.Scenes().GetActiveScene().CreateObject("o");
    bool called = false;
    auto handle = Tween::DelayedCall(o, 0.2f, [&] { called = true; });
    Destroy(o);
    app.StepFrames(5, 0.1f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Tween::IsActive(handle));
}

TEST(Tween, ScaleReachesTheTargetOverItsDurationThenCompletes) {
    TestApplication app;
    auto* o = app.Scenes().GetActiveScene().CreateObject("o");
    o->transform.localScale = {1, 1, 1};
    bool completed = false;
    Tween::Scale(o, {2, 3, 1}, 0.4f, Ease::Linear, [&] { completed = true; });
    // A quarter of the duration has passed, so x is 1 + 1 × 0.25 and y is 1 + 2 × 0.25.
    app.Step(0.1f);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1.25f);
    EXPECT_FLOAT_EQ(o->transform.localScale.y, 1.5f);
    app.StepFrames(3, 0.1f);
    EXPECT_EQ(o->transform.localScale, Vector3(2, 3, 1));
    EXPECT_TRUE(completed);
}

TEST(Tween, KillCancelsEveryTweenOfThatObjectOnly) {
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    auto* a = scene.CreateObject("a");
    auto* b = scene.CreateObject("b");
    int aCalls = 0;
    int bCalls = 0;
    Tween::DelayedCall(a, 0.1f, [&] { ++aCalls; });
    Tween::Scale(a, {5, 5, 5}, 0.2f, Ease::Linear, [&] { ++aCalls; });
    Tween::DelayedCall(b, 0.1f, [&] { ++bCalls; });
    // Half a frame starts the scale but leaves both delayed calls pending when a is killed.
    app.Step(0.05f);
    Tween::Kill(a);
    app.StepFrames(5, 0.1f);
    EXPECT_EQ(aCalls, 0);
    EXPECT_EQ(bCalls, 1);
    EXPECT_LT(a->transform.localScale.x, 5.0f) << "the scale stops where it was";
}

} // namespace
