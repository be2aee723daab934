/*
 * Runs short scripts against a small scene drawn off screen and checks what the driver did, what
 * the components saw and how failures are worded. A run builds the scene, parses the script and
 * hands the steps to the driver, which moves on as the test steps frames. Probes on the camera
 * record touches and application events from inside the scene, so input and pauses are judged
 * where a game would receive them. The random numbers and the wall clock are shared by the whole
 * process, so the tests that use them set them first, and those that touch the wall clock end by
 * going back to the real one.
 */
#include "engine/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Camera.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/support/PresentFixture.h"
#include "tests/support/TestPaths.h"

using namespace Engine;

namespace {

// Records the touch phases the game would read, as a board controller does.
class TouchProbe : public Component {
public:
    // Filled together with positions, one entry for each frame with a touch, so the same index in
    // both means the same frame.
    std::vector<TouchPhase> phases;
    std::vector<Vector2> positions;
    void Update() override {
        if (Input::touchCount() == 0)
            return;
        phases.push_back(Input::GetTouch(0).phase);
        positions.push_back(Input::GetTouch(0).position);
    }
};

// Records the application events as the game's services see them, and how much frame time they were given.
class AppProbe : public Component {
public:
    std::vector<std::string> events;
    double deltaSum = 0;
    // Stays -1 until the routine has waited its two minutes of game time, which lets a test tell
    // "never ran" from a frame number.
    int afterTwoMinutesFrame = -1;
    void Start() override {
        // The component is passed as a parameter and not captured. Parameters are copied into the
        // coroutine's frame, while captures would die with the lambda object at the end of this
        // statement.
        StartRoutine([](AppProbe* self) -> Routine {
            co_await WaitForSeconds(120);
            self->afterTwoMinutesFrame = Time::frameCount();
        }(this));
    }
    void Update() override { deltaSum += Time::deltaTime(); }
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
};

// A scene with a driver on it. The driver refers to the application and presenter inside f, so it
// is declared last and destroyed first. The raw pointers belong to the scene and hold only while
// it is loaded.
struct DriverRun {
    std::unique_ptr<TestSupport::PresentFixture> f = std::make_unique<TestSupport::PresentFixture>();
    Text* label = nullptr;
    TouchProbe* probe = nullptr;
    AppProbe* appProbe = nullptr;
    std::unique_ptr<ScriptDriver> driver;

    // Builds the scene and the driver but runs no frame, so a test can still add components or
    // scenes before the first step.
    explicit DriverRun(const std::string& source, const std::string& out = "") {
        f->Load([&](Scene& scene) {
            SceneObject* cam = scene.CreateObject("Main Camera");
            // A size of 5 shows 10 world units from top to bottom. On a screen 640 pixels high
            // that is 64 pixels a unit, which the swipe test counts on.
            cam->AddComponent<Camera>()->orthographicSize = 5;
            probe = cam->AddComponent<TouchProbe>();
            appProbe = cam->AddComponent<AppProbe>();
            Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
            Button* b = UiFactory::CreateButton(canvas->sceneObject(), "Go", "Go");
            b->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -100}, {200, 80});
            label = UiFactory::CreateText(canvas->sceneObject(), "Status", "idle");
            label->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 100}, {300, 60});
            InputField* field = UiFactory::CreateInputField(canvas->sceneObject(), "Name", "name");
            // The callbacks hold a Ref and test it before use, so they do not depend on the label
            // still being there when they are called.
            Ref<Text> l(label);
            field->onSubmit += [l](std::string s) {
                // The tags are there on purpose: the script expects plain "ana", so the driver has
                // to compare the text as shown, without its markup.
                if (l)
                    l->text = "<b>" + s + "</b>";
            };
            b->onClick += [l] {
                if (l)
                    l->text = "clicked";
            };
            SceneObject* hidden = UiFactory::CreateRect(canvas->sceneObject(), "Later");
            // Gives the scripts an object that exists but is inactive, as opposed to Canvas/Ghost,
            // which does not exist.
            hidden->SetActive(false);
        });
        auto steps = Script::Parse(source);
        // A script that does not parse is reported here, and the driver then gets an empty list of
        // steps, so construction still goes through.
        EXPECT_TRUE(steps) << steps.ErrorText();
        driver = std::make_unique<ScriptDriver>(f->app, *f->presenter, steps.ValueOr({}), out);
    }
    // Stops at the end of the script or at the frame limit, and reports neither. The caller has to
    // ask the driver which it was.
    void RunToEnd(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !driver->Finished(); ++i)
            f->Frames(1);
    }
};

} // namespace

// The steps build on each other: the click changes the label, typing and Return submit the field,
// and the submitted name then replaces "clicked".
TEST(ScriptDriverTest, ClicksTypesWaitsAndExpectsThroughTheRealInputPath) {
    const auto dir = TestSupport::FreshTempDir("driver");
    DriverRun run(R"(click Canvas/Go
wait-text Canvas/Status "clicked" 1
type Canvas/Name "ana"
key Return
expect-text Canvas/Status "ana"
expect-value Canvas/Name ana
expect-active Canvas/Later false
wait 0.5 s
screenshot after-click
)",
                  dir.string());
    run.RunToEnd();
    ASSERT_TRUE(run.driver->Passed()) << run.driver->Failure();
    ASSERT_EQ(run.driver->Screenshots().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "after-click.png"));
    // The label itself still holds the tags, which shows that the step above matched the text
    // without them.
    EXPECT_EQ(run.label->text, "<b>ana</b>");
}

// Stands in for a server reply: the text changes after a span of real time, whatever the game clock says.
class RealTimeReply : public Component {
public:
    Text* label = nullptr;
    // Counted from the making of the component, so the reply comes 300 ms after it is added,
    // inside the script's half second.
    std::chrono::steady_clock::time_point at =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    void Update() override {
        if (std::chrono::steady_clock::now() >= at)
            label->text = "answered";
    }
};

TEST(ScriptDriverTest, AWaitLastsItsSpanInRealTimeToo) {
    // Headless frames run far ahead of real time: the half second of game time is gone long before the
    // reply, and the wait must still see it.
    DriverRun run("wait-text Canvas/Status \"answered\" 0.5\n");
    auto* reply = run.label->sceneObject()->AddComponent<RealTimeReply>();
    reply->label = run.label;
    const auto start = std::chrono::steady_clock::now();
    // Bounded by five seconds of real time and not by a number of frames, since any fixed number
    // could be used up before the reply is due.
    while (!run.driver->Finished() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        run.f->Frames(1);
    EXPECT_TRUE(run.driver->Passed()) << run.driver->Failure();
    // Makes sure the test proves something: game time must have passed the half second before the
    // driver was done.
    EXPECT_GT(Time::unscaledTime(), 0.5) << "the frames did not outrun real time, so nothing was shown";
}

// Every row gets a new scene and driver. The wait rows also fix what is added to a timeout: the
// text shown instead, or that the object does not exist.
TEST(ScriptDriverTest, FailuresStopWithTheLineAndTheReason) {
    struct Row {
        const char* script;
        const char* failure;
    } rows[] = {
        {"wait 1 frames\nclick Canvas/Nope", "line 2: no object at path 'Canvas/Nope'"},
        {"click Canvas/Later", "line 1: 'Canvas/Later' is not active"},
        {"wait-active Canvas/Later 0.5",
         "line 1: timed out after 0.5 s waiting for 'Canvas/Later' to be active"},
        {"wait-text Canvas/Status \"done\" 0.25",
         "line 1: timed out after 0.25 s waiting for 'Canvas/Status' to show \"done\" (it shows \"idle\")"},
        {"wait-inactive Canvas/Go 0.2",
         "line 1: timed out after 0.2 s waiting for 'Canvas/Go' to be inactive"},
        {"wait-active Canvas/Ghost 0.1",
         "line 1: timed out after 0.1 s waiting for 'Canvas/Ghost' to be active (it does not exist)"},
        {"expect-text Canvas/Status \"busy\"",
         "line 1: expected 'Canvas/Status' to show \"busy\", it shows \"idle\""},
        {"expect-active Canvas/Go false", "line 1: expected 'Canvas/Go' to be inactive, it is active"},
        {"swipe board 1 1 up", "line 1: this scene has no board to swipe on"},
        {"type Canvas/Status \"x\"", "line 1: 'Canvas/Status' is not an input field"},
        {"load-scene Nowhere", "line 1: no scene named 'Nowhere'"},
    };
    for (const Row& row : rows) {
        // Made before the run so that it catches the error line, which must carry the same reason
        // as Failure().
        LogCapture log;
        DriverRun run(row.script);
        run.RunToEnd();
        ASSERT_TRUE(run.driver->Finished()) << row.script;
        EXPECT_FALSE(run.driver->Passed()) << row.script;
        EXPECT_EQ(run.driver->Failure(), row.failure) << row.script;
        EXPECT_TRUE(log.Has(LogLevel::Error, std::string("Script failed: ") + row.failure)) << row.script;
    }
}

// Three ways to be gone: inactive from the start, not existing at all, and switched off while the
// script waits.
TEST(ScriptDriverTest, WaitInactiveEndsWhenTheObjectGoesOrIsGone) {
    DriverRun run(
        "wait-inactive Canvas/Later 0.1\nwait-inactive Canvas/Ghost 0.1\nwait-inactive Canvas/Go 2\n"
        "expect-text Canvas/Status \"idle\"\n");
    Ref<SceneObject> go(run.f->app.Scenes().GetActiveScene().FindByPath("Canvas/Go"));
    // Twenty frames let the first two waits pass. The third must then hold the script, because the
    // button is still active.
    for (int i = 0; i < 20 && !run.driver->Finished(); ++i)
        run.f->Frames(1);
    EXPECT_FALSE(run.driver->Finished()) << "the button is still up";
    go->SetActive(false);
    run.RunToEnd();
    EXPECT_TRUE(run.driver->Passed()) << run.driver->Failure();
}

TEST(ScriptDriverTest, LoadSceneSwitchesScenesBeforeTheNextStep) {
    DriverRun run("load-scene Other\nexpect-text Sign \"other scene\"\n");
    // The scene is added after the script was parsed and the driver made, so its name has to be
    // looked up when the step runs.
    run.f->app.Scenes().AddScene("Other", [](Scene& scene) {
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Sign");
        // The text sits on the canvas object itself, which is why the script's path is just
        // "Sign".
        canvas->sceneObject()->AddComponent<Text>()->text = "other scene";
    });
    run.RunToEnd();
    EXPECT_TRUE(run.driver->Passed()) << run.driver->Failure();
    EXPECT_EQ(run.f->app.Scenes().GetActiveScene().name(), "Other");
}

TEST(ScriptDriverTest, SeedStartsTheSharedRandomNumbersAgainWhateverWasDrawnBefore) {
    // A stream of its own with the same seed gives the numbers to expect without touching the
    // shared ones.
    RandomStream expected(9);
    const int first = expected.Range(0, 1000000);
    const int second = expected.Range(0, 1000000);
    // Puts the shared numbers into another state and draws from them, so that only the script's
    // seed step can bring them to the expected place.
    Random::InitState(1);
    for (int i = 0; i < 7; ++i)
        Random::Range(0, 10);
    DriverRun run("wait 2 frames\nseed 9\n");
    run.RunToEnd();
    ASSERT_TRUE(run.driver->Passed()) << run.driver->Failure();
    EXPECT_EQ(Random::Range(0, 1000000), first);
    // The second draw shows that the whole sequence starts again and not just its first number.
    EXPECT_EQ(Random::Range(0, 1000000), second);
}

TEST(ScriptDriverTest, ASwipeIsSeenAsBeganMovedAndEndedFromTheWorldPoint) {
    DriverRun run("swipe 1 -2 right 2\n");
    run.RunToEnd();
    ASSERT_TRUE(run.driver->Passed()) << run.driver->Failure();
    const auto& p = run.probe->phases;
    // Must stop here if too few were seen, because front() and back() below need entries.
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p.front(), TouchPhase::Began);
    EXPECT_EQ(p.back(), TouchPhase::Ended);
    EXPECT_NE(std::find(p.begin(), p.end(), TouchPhase::Moved), p.end());
    // World (1,-2) on a 360x640 screen with 64 pixels a unit: (244, 192); it ends 2 units right.
    EXPECT_NEAR(run.probe->positions.front().x, 244, 0.01);
    EXPECT_NEAR(run.probe->positions.front().y, 192, 0.01);
    // Two units at 64 pixels each are 128 pixels to the right.
    EXPECT_NEAR(run.probe->positions.back().x, 244 + 128, 0.01);
}

TEST(ScriptDriverTest, PauseAndFocusReachTheComponentsInTheScriptsOrder) {
    DriverRun run("focus off\npause on\nwait 3 frames\npause off\nfocus on\n");
    run.RunToEnd();
    ASSERT_TRUE(run.driver->Passed()) << run.driver->Failure();
    EXPECT_EQ(run.appProbe->events, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST(ScriptDriverTest, ClockAdvanceGivesOneFrameTheWholeSpan) {
    // A fixed wall clock does not run on by itself, so the time after the script can be compared
    // exactly: 12:00 plus two minutes.
    WallClock::Set(DateTime(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc));
    DriverRun run("pause on\nclock advance 2m\npause off\n");
    // Read after the scene is loaded and before the first frame, so the differences below cover
    // the script alone.
    const double timeBefore = run.f->app.clock().time();
    const int frameBefore = run.f->app.clock().frameCount();
    run.RunToEnd();
    ASSERT_TRUE(run.driver->Passed()) << run.driver->Failure();
    // The routine waiting two minutes ran in the stretched frame, a few frames in, not 7200 frames later.
    ASSERT_GT(run.appProbe->afterTwoMinutesFrame, 0);
    EXPECT_LT(run.appProbe->afterTwoMinutesFrame - frameBefore, 10);
    // The tolerance leaves room for the few ordinary frames around the stretched one.
    EXPECT_NEAR(run.f->app.clock().time() - timeBefore, 120, 0.2);
    EXPECT_NEAR(run.appProbe->deltaSum, 120, 0.2) << "Update saw the span as deltaTime";
    EXPECT_EQ(WallClock::UtcNow(), DateTime(2024, 5, 1, 12, 2, 0, 0, DateTimeKind::Utc));
    // The advance happens while paused and must not add pause or resume events of its own.
    EXPECT_EQ(run.appProbe->events, (std::vector<std::string>{"pause", "resume"}));
    WallClock::UseReal();
}

TEST(ScriptDriverTest, ClockAdvanceMovesARealWallClockToo) {
    WallClock::UseReal();
    const DateTime before = WallClock::UtcNow();
    DriverRun run("clock advance 3d\n");
    run.RunToEnd();
    ASSERT_TRUE(run.driver->Passed()) << run.driver->Failure();
    const TimeSpan moved = WallClock::UtcNow() - before;
    // The real clock goes on during the run, so the move is at least three days, 259200 seconds,
    // and may be up to a minute more.
    EXPECT_GE(moved.Ticks(), TimeSpan::FromSeconds(3 * 86400.0).Ticks());
    EXPECT_LT(moved.Ticks(), TimeSpan::FromSeconds(3 * 86400.0 + 60).Ticks());
    WallClock::UseReal();
}

// Built without the fixture, because the application here has to run on its default clock.
TEST(ScriptDriverTest, ClockAdvanceRefusesTheRealClock) {
    LogCapture log;
    Application app; // the real clock, as a windowed run has
    SdlRenderOptions options;
    options.width = 64;
    options.height = 64;
    auto device = SdlRenderDevice::Create(options);
    // The presenter below needs a device, so a failed creation must end the test here.
    ASSERT_TRUE(device);
    Presenter presenter(app, *device);
    ScriptDriver driver(app, presenter, Script::Parse("clock advance 2s").ValueOr({}), "");
    // Steps the application directly, up to ten times, which is plenty for a script of one step.
    for (int i = 0; i < 10 && !driver.Finished(); ++i)
        app.Step(1.0f / 60);
    ASSERT_TRUE(driver.Finished());
    EXPECT_EQ(driver.Failure(), "line 1: clock advance needs the virtual clock (a headless run)");
    // The refused two seconds must not have reached the game clock either.
    EXPECT_LT(app.clock().time(), 1);
}
