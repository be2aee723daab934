/*
 * Drives an Animator through its states with triggers and simulated frames. A looping state runs
 * on, while a one-shot either moves to its next state or deactivates its object, and onStateEnd
 * reports the name of each one-shot that finishes.
 */
#include "engine/ui/Animator.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/support/PresentFixture.h"

using namespace Engine;

TEST(AnimatorTest, TriggersSwitchStatesAndOneShotsEndInTheirNextStateOrHide) {
    TestSupport::PresentFixture f;
    Animator* animator = nullptr;
    f.Load([&](Scene& scene) {
        SceneObject* o = scene.CreateObject("Badge");
        animator = o->AddComponent<Animator>();
        animator->AddState({"idle", 1, true, Vector3(1, 1, 1), Vector3(2, 2, 1)});
        AnimatorState pop{"pop", 0.5f, false, Vector3(3, 3, 1), Vector3(1, 1, 1)};
        pop.next = "idle";
        animator->AddState(pop);
        // The last two numbers fade alpha from 1 to 0 while the scale shrinks.
        AnimatorState gone{"disappear", 0.5f, false, Vector3(1, 1, 1), Vector3(0, 0, 1), 1, 0};
        gone.deactivateAtEnd = true;
        animator->AddState(gone);
        animator->triggers = {{"pop", "pop"}, {"disappear", "disappear"}};
        animator->defaultState = "idle";
    });
    std::vector<std::string> ended;
    animator->onStateEnd += [&](std::string s) { ended.push_back(s); };
    EXPECT_EQ(animator->CurrentState(), "idle");
    f.Frames(30, 1.0f / 60); // half way through the loop, eased: exactly the middle scale
    EXPECT_NEAR(animator->transform().localScale.x, 1.5f, 0.05f);

    animator->SetTrigger("pop");
    EXPECT_EQ(animator->CurrentState(), "pop");
    EXPECT_FLOAT_EQ(animator->transform().localScale.x, 3);
    // Thirty frames make exactly half a second; one more makes sure the end is passed despite
    // float rounding.
    f.Frames(31, 1.0f / 60);
    EXPECT_EQ(animator->CurrentState(), "idle");
    EXPECT_EQ(ended, std::vector<std::string>{"pop"});

    LogCapture log;
    animator->SetTrigger("nope");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Animator on 'Badge' has no trigger 'nope'"));
    EXPECT_EQ(animator->CurrentState(), "idle");

    animator->SetTrigger("disappear");
    f.Frames(15, 1.0f / 60);
    // The test never added a CanvasGroup, so the animator must supply it for the fade. After 15
    // frames, 0.25 of 0.5 seconds, alpha is about half.
    auto* group = animator->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
    f.Frames(20, 1.0f / 60);
    EXPECT_FALSE(animator->sceneObject()->activeSelf());
    EXPECT_EQ(ended.back(), "disappear");
}
