/*
 * Pins down when lifecycle hooks run and in what order, how deferred destruction looks through
 * Ref, how fixed steps follow scaled time, and how the object tree is searched and rearranged. The
 * table cases act on a TestApplication while probes write to a shared Journal, and the whole
 * journal is then compared with the expected lines. Markers such as "--step" are added by the
 * cases themselves to show which hooks ran inside a call and which waited for a frame. Tests that
 * use probes declare the journal before the application, because probes keep a reference to it and
 * the application is destroyed first.
 */
#include "tests/engine/scene/LifecycleProbe.h"

#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Engine;
using EngineTest::Journal;
using EngineTest::LifecycleProbe;
using Lines = std::vector<std::string>;

namespace {

struct LifecycleCase {
    // Also becomes the last part of the test's name, so it must be unique in the table and hold
    // only letters, digits and underscores.
    const char* name;
    // Acts on the world and returns nothing; the journal is compared after the act and one frame.
    std::function<void(TestApplication&, Journal&)> act;
    // The complete journal: an extra line fails the case just as a missing one does.
    Lines expected;
};

// Lets GoogleTest print a failing parameter by name; without this it would dump the struct's
// bytes.
std::ostream& operator<<(std::ostream& os, const LifecycleCase& c) {
    return os << c.name;
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, RecordsHooksInOrder) {
    const LifecycleCase& c = GetParam();
    Journal journal;
    TestApplication app;
    c.act(app, journal);
    // Compared while the application is still alive, so hooks run by its teardown can't get into
    // the result.
    EXPECT_EQ(journal.lines, c.expected) << c.name;
}

// With a null parent the object becomes a root of the active scene.
SceneObject* Make(TestApplication& app, const char* name, SceneObject* parent = nullptr) {
    return app.Scenes().GetActiveScene().CreateObject(name, parent);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleOrder,
    ::testing::Values(
        LifecycleCase{
            "AddOnActiveObjectAwakesAndEnablesAtOnceStartsNextFrame",
            [](TestApplication& app, Journal& j) {
                // Frame hooks are recorded here. Awake and OnEnable run inside AddComponent, ahead
                // of the marker, while Start waits for the frame.
                Make(app, "a")->AddComponent<LifecycleProbe>(j, "a", true);
                j.Add("--step");
                // Exactly one fixed step long, so FixedUpdate shows up once, between Start and
                // Update.
                app.Step(0.02f);
            },
            {"a:Awake", "a:OnEnable", "--step", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
        LifecycleCase{"AddOnInactiveObjectWaitsForActivation",
                      [](TestApplication& app, Journal& j) {
                          auto* o = Make(app, "a");
                          o->SetActive(false);
                          o->AddComponent<LifecycleProbe>(j, "a");
                          // This frame must leave no line: a component on an inactive object gets
                          // neither Awake nor Start.
                          app.Step(0.1f);
                          j.Add("--activate");
                          o->SetActive(true);
                          app.Step(0.1f);
                      },
                      {"--activate", "a:Awake", "a:OnEnable", "a:Start"}},
        LifecycleCase{"DeactivateAndReactivateRepeatEnableNotAwakeOrStart",
                      [](TestApplication& app, Journal& j) {
                          auto* o = Make(app, "a");
                          o->AddComponent<LifecycleProbe>(j, "a");
                          app.Step(0.1f);
                          // No frame runs between the two calls, so OnDisable and OnEnable both
                          // come straight from SetActive. The frame after them adds no second
                          // Start.
                          o->SetActive(false);
                          o->SetActive(true);
                          app.Step(0.1f);
                      },
                      {"a:Awake", "a:OnEnable", "a:Start", "a:OnDisable", "a:OnEnable"}},
        LifecycleCase{"ParentDeactivationReachesChildrenParentFirst",
                      [](TestApplication& app, Journal& j) {
                          auto* p = Make(app, "p");
                          auto* c = Make(app, "c", p);
                          p->AddComponent<LifecycleProbe>(j, "p");
                          c->AddComponent<LifecycleProbe>(j, "c");
                          // Drops the Awake and OnEnable lines from setting up, so only the
                          // effects of SetActive are compared.
                          j.Take();
                          p->SetActive(false);
                          c->SetActive(false); // already inactive in the hierarchy: no second OnDisable
                          p->SetActive(true);  // the child stays inactive by its own flag
                      },
                      {"p:OnDisable", "c:OnDisable", "p:OnEnable"}},
        LifecycleCase{"DisabledComponentAwakesButDoesNotEnableOrStart",
                      [](TestApplication& app, Journal& j) {
                          auto* o = Make(app, "a");
                          o->SetActive(false);
                          auto* probe = o->AddComponent<LifecycleProbe>(j, "a");
                          // Done while the object is inactive, so the probe is already off when
                          // Awake comes. Activation then yields Awake alone, and OnEnable waits
                          // for SetEnabled(true), with Start in the frame after it.
                          probe->SetEnabled(false);
                          o->SetActive(true);
                          app.Step(0.1f);
                          j.Add("--enable");
                          probe->SetEnabled(true);
                          app.Step(0.1f);
                      },
                      {"a:Awake", "--enable", "a:OnEnable", "a:Start"}},
        LifecycleCase{"DestroyIsDeferredToEndOfFrameDisableThenDestroy",
                      [](TestApplication& app, Journal& j) {
                          auto* p = Make(app, "p");
                          auto* c = Make(app, "c", p);
                          p->AddComponent<LifecycleProbe>(j, "p");
                          c->AddComponent<LifecycleProbe>(j, "c");
                          app.Step(0.1f);
                          j.Take();
                          Destroy(p);
                          // Stands first in the expected lines, which proves that Destroy itself
                          // calls no hook. In the frame that follows, the whole subtree is
                          // disabled before any of it is destroyed, the parent ahead of the child
                          // in both passes.
                          j.Add("--destroy called");
                          app.Step(0.1f);
                      },
                      {"--destroy called", "p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}},
        LifecycleCase{"NeverActivatedObjectGetsNoOnDestroy",
                      [](TestApplication& app, Journal& j) {
                          auto* o = Make(app, "a");
                          o->SetActive(false);
                          o->AddComponent<LifecycleProbe>(j, "a");
                          // The probe never had its Awake, so it gets no OnDestroy to match it,
                          // and the expected journal is empty.
                          Destroy(o);
                          app.Step(0.1f);
                      },
                      {}},
        LifecycleCase{"DestroyComponentLeavesObject",
                      [](TestApplication& app, Journal& j) {
                          auto* o = Make(app, "a");
                          auto* first = o->AddComponent<LifecycleProbe>(j, "first");
                          o->AddComponent<LifecycleProbe>(j, "second");
                          app.Step(0.1f);
                          j.Take();
                          // Destroys one component, not its object: "second" gets no hook and is
                          // the one component still counted below.
                          Destroy(first);
                          app.Step(0.1f);
                          j.Add(std::to_string(o->Components().size()));
                      },
                      {"first:OnDisable", "first:OnDestroy", "1"}},
        LifecycleCase{"PauseAndFocusReachEnabledComponentsOnly",
                      [](TestApplication& app, Journal& j) {
                          Make(app, "on")->AddComponent<LifecycleProbe>(j, "on");
                          auto* off = Make(app, "off");
                          off->AddComponent<LifecycleProbe>(j, "off");
                          off->SetActive(false);
                          // Removes the setup lines, among them the OnDisable that "off" got from
                          // SetActive(false).
                          j.Take();
                          app.Pause(true);
                          app.Pause(false);
                          app.Focus(false);
                      },
                      {"on:Pause", "on:Resume", "on:Blur"}},
        LifecycleCase{"SceneLoadDestroysOldComposesNewAwakeAfterComposition",
                      [](TestApplication& app, Journal& j) {
                          // The factory's own line comes before x:Awake, so hooks are held back
                          // until the factory has returned and can rely on a fully built scene.
                          app.Scenes().AddScene("One", [&j](Scene& s) {
                              s.CreateObject("x")->AddComponent<LifecycleProbe>(j, "x");
                              j.Add("composed One");
                          });
                          app.Scenes().AddScene("Two", [&j](Scene& s) {
                              s.CreateObject("y")->AddComponent<LifecycleProbe>(j, "y");
                              s.CreateObject("z")->AddComponent<LifecycleProbe>(j, "z");
                              j.Add("composed Two");
                          });
                          app.Scenes().LoadScene("One");
                          app.Step(0.1f);
                          // The old scene's x is disabled and destroyed before "composed Two" is
                          // written, so the two scenes' objects don't overlap. Then y gets Awake
                          // and OnEnable before z gets its Awake, while both Starts wait for the
                          // next frame.
                          app.Scenes().LoadScene("Two");
                          app.Step(0.1f);
                      },
                      {"composed One", "x:Awake", "x:OnEnable", "x:Start", "x:OnDisable", "x:OnDestroy",
                       "composed Two", "y:Awake", "y:OnEnable", "z:Awake", "z:OnEnable", "y:Start",
                       "z:Start"}},
        LifecycleCase{"DontDestroyOnLoadObjectSurvivesLoad",
                      [](TestApplication& app, Journal& j) {
                          app.Scenes().AddScene("One", [](Scene&) {});
                          auto* keep = Make(app, "keep");
                          keep->AddComponent<LifecycleProbe>(j, "keep");
                          Make(app, "lose")->AddComponent<LifecycleProbe>(j, "lose");
                          DontDestroyOnLoad(keep);
                          j.Take();
                          // Called between frames, so the load takes place inside the call and no
                          // Step is needed before the check.
                          app.Scenes().LoadScene("One");
                          // The kept object has moved to a scene of its own, whose name is the
                          // last expected line. It got no hook from the move or from the load.
                          j.Add(keep->scene()->name());
                      },
                      {"lose:OnDisable", "lose:OnDestroy", "DontDestroyOnLoad"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ref, ReadsEmptyOnlyAfterTheDeferredDestruction) {
    Journal journal;
    TestApplication app;
    auto* object = app.Scenes().GetActiveScene().CreateObject("target");
    auto* child = app.Scenes().GetActiveScene().CreateObject("child", object);
    auto* probe = child->AddComponent<LifecycleProbe>(journal, "probe");
    Ref<SceneObject> objectRef = object->GetRef();
    Ref<LifecycleProbe> probeRef(probe);
    // A Ref to a derived type converts to a Ref to its base, and both read empty once the target
    // is gone.
    Ref<Component> asBase = probeRef;

    // Only the parent is destroyed; the probe sits on the child, so its refs show that destruction
    // reaches down the tree.
    Destroy(object);
    EXPECT_TRUE(objectRef) << "destruction waits for the end of the frame";
    EXPECT_TRUE(object->IsDestroyPending());
    app.Step(0.1f);

    EXPECT_FALSE(objectRef);
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_EQ(asBase, nullptr);
    // Get() on an empty Ref gives null, but going through the arrow throws instead of
    // dereferencing it.
    EXPECT_THROW((void)probeRef->enabled(), std::logic_error);
    EXPECT_EQ(app.Scenes().GetActiveScene().FindObject("target"), nullptr);
    // Counts components over the whole application, so a probe left behind by the child would show
    // here.
    EXPECT_EQ(app.Scenes().ComponentCount(), 0u);
}

TEST(Ref, DestroyTwiceAndDestroyDuringDestroyAreSafe) {
    Journal journal;
    TestApplication app;
    struct Chain : Component {
        SceneObject* other = nullptr;
        // Asks for another destruction while the current one is being carried out, so the list of
        // pending objects grows as it is worked through.
        void OnDestroy() override { Destroy(other); }
    };
    auto& scene = app.Scenes().GetActiveScene();
    auto* a = scene.CreateObject("a");
    auto* b = scene.CreateObject("b");
    a->AddComponent<Chain>()->other = b;
    Ref<SceneObject> refB = b->GetRef();
    Destroy(a);
    // The second request for an object already pending changes nothing.
    Destroy(a);
    app.Step(0.1f);
    EXPECT_FALSE(refB) << "an object destroyed from OnDestroy goes in the same frame";
    EXPECT_TRUE(scene.GetRootObjects().empty());
}

TEST(Lifecycle, HookExceptionIsLoggedAndTheFrameGoesOn) {
    Log::SetConsole(false);
    // Collects log lines, so the test can count the messages that the failing hook leaves behind.
    LogCapture capture;
    TestApplication app;
    struct Throws : Component {
        void Update() override { throw std::runtime_error("board missing"); }
    };
    struct Counts : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    auto& scene = app.Scenes().GetActiveScene();
    scene.CreateObject("bad")->AddComponent<Throws>();
    auto* good = scene.CreateObject("good")->AddComponent<Counts>();
    // Two frames must give two updates of "good" and two logged errors: the throwing component
    // isn't switched off after its first failure, and the frame still reaches the other object.
    app.StepFrames(2, 0.1f);
    EXPECT_EQ(good->updates, 2);
    EXPECT_EQ(capture.Count("Exception in Update of \"bad\": board missing"), 2u);
    // The console setting is static on Log and would otherwise stay off for later tests.
    Log::SetConsole(true);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Journal journal;
    TestApplication app;
    struct Spawner : Component {
        Journal* journal;
        bool done = false;
        void Update() override {
            // Without the flag a further probe would be added in the second frame, and its lines
            // would mix with those of the first.
            if (!done) {
                done = true;
                sceneObject()->AddComponent<LifecycleProbe>(*journal, "n", true);
            }
        }
    };
    auto* spawner = app.Scenes().GetActiveScene().CreateObject("s")->AddComponent<Spawner>();
    // Must be set before the first Step, as Update reads the pointer. AddComponent alone runs no
    // Update.
    spawner->journal = &journal;
    // Brings only Awake and OnEnable: a component added in the middle of a frame gets no Start,
    // Update or LateUpdate in that frame. The 0.01 s is half a fixed step, so FixedUpdate becomes
    // due in the second frame, when the total reaches 0.02 s.
    app.Step(0.01f);
    journal.Add("--frame");
    app.Step(0.01f);
    EXPECT_EQ(journal.lines, (Lines{"n:Awake", "n:OnEnable", "--frame", "n:Start", "n:FixedUpdate",
                                    "n:Update", "n:LateUpdate"}));
}

TEST(Lifecycle, FixedUpdateRunsOncePerTwentyMillisecondsOfScaledTime) {
    TestApplication app;
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* fixed = app.Scenes().GetActiveScene().CreateObject("f")->AddComponent<Fixed>();
    // Each frame is shorter than a fixed step, so time is carried over between frames: 0.1 / 0.02
    // = 5 steps in 10 frames.
    app.StepFrames(10, 0.01f); // 0.1 s
    EXPECT_EQ(fixed->steps, 5);
    // One long frame catches up with several fixed steps: 0.1 / 0.02 = 5 more, making 10.
    app.Step(0.1f);
    EXPECT_EQ(fixed->steps, 10);
    app.clock().SetTimeScale(0);
    app.StepFrames(5, 0.1f);
    EXPECT_EQ(fixed->steps, 10) << "time scale 0 stops fixed steps";
    app.clock().SetTimeScale(2);
    // Scale 2 turns 0.05 s into 0.1 s of game time, which is 5 more steps, 10 + 5 = 15.
    app.Step(0.05f);
    EXPECT_EQ(fixed->steps, 15);
}

TEST(SceneTree, FindByNameAndPathAndComponentsByType) {
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    auto* canvas = scene.CreateObject("Canvas");
    auto* panel = scene.CreateObject("Panel", canvas);
    auto* button = scene.CreateObject("Button", panel);
    // Inactive from here on, yet lookups by name and path still find it. Only the search for
    // components in children skips it unless asked to include inactive objects.
    button->SetActive(false);
    struct Marker : Component {};
    struct Special : Marker {};
    auto* m = button->AddComponent<Special>();

    EXPECT_EQ(scene.FindByPath("Canvas/Panel/Button"), button);
    // Relative to the canvas, so its own name is not part of the path, unlike in FindByPath.
    EXPECT_EQ(canvas->Find("Panel/Button"), button);
    EXPECT_EQ(canvas->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(scene.FindObject("Button"), button);
    EXPECT_EQ(scene.FindByPath("Panel"), nullptr) << "paths start at a root";
    EXPECT_EQ(button->GetComponent<Marker>(), m) << "lookup by base type";
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>(), nullptr) << "inactive skipped by default";
    EXPECT_EQ(canvas->GetComponentInChildren<Marker>(true), m);
    EXPECT_EQ(canvas->GetComponentsInChildren<Marker>(true).size(), 1u);
    EXPECT_FALSE(button->activeInHierarchy());
    // Deactivating a child leaves its parent active.
    EXPECT_TRUE(panel->activeInHierarchy());
}

TEST(SceneTree, SetParentKeepsWorldPositionAndRefusesCycles) {
    Log::SetConsole(false);
    LogCapture capture;
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    auto* parent = scene.CreateObject("parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localScale = {2, 2, 1};
    auto* child = scene.CreateObject("child");
    child->transform.localPosition = {12, 4, 0};

    // Local values are recomputed to keep the world position: (12 - 10) / 2 = 1 and (4 - 0) / 2 =
    // 2.
    child->SetParent(parent);
    EXPECT_EQ(child->transform.localPosition, Vector3(1, 2, 0));
    EXPECT_EQ(child->transform.Position(), Vector3(12, 4, 0));
    EXPECT_EQ(parent->Children().size(), 1u);
    // The child left the list of roots when it got a parent.
    EXPECT_EQ(scene.GetRootObjects().size(), 1u);

    // Would close a loop, since child already sits under parent. The call is refused with a log
    // message and the tree stays as it was.
    parent->SetParent(child);
    EXPECT_EQ(parent->GetParent(), nullptr);
    EXPECT_TRUE(capture.HasFragment("child of itself"));

    // With false the local values stay and the world position changes: (1, 2, 0) now counts from
    // the scene's origin.
    child->SetParent(nullptr, false);
    EXPECT_EQ(child->transform.Position(), Vector3(1, 2, 0)) << "local values kept";
    Log::SetConsole(true);
}

TEST(SceneTree, ReparentingUnderInactiveParentDisables) {
    Journal journal;
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    auto* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    auto* o = scene.CreateObject("o");
    o->AddComponent<LifecycleProbe>(journal, "o");
    journal.Take();
    // The probe's object keeps its own active flag; it is off only because of the parent above it.
    // That is why moving it back to the root brings OnEnable with no SetActive call.
    o->SetParent(hidden);
    EXPECT_EQ(journal.Take(), (Lines{"o:OnDisable"}));
    o->SetParent(nullptr);
    EXPECT_EQ(journal.Take(), (Lines{"o:OnEnable"}));
}

} // namespace
