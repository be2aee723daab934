// The start screen's Play sequence against canned server replies: the map scene opens after the user
// synchronisation, or after the time limit while the synchronisation goes on.
#include "src/shell/GUIEvents.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/SyncFixture.h"
#include "tests/support/TestPaths.h"

#include <string>
#include <vector>

using Tovaro::Shell::GUIEvents;
using Tovaro::Shell::SliderLoading;

namespace {

constexpr const char* kSession = "/api/user/session";
constexpr const char* kPull = "/api/user/points";
constexpr const char* kCredited = "/api/points/credited";

// Builds a start screen with just the parts that Play needs and an almost empty map scene, so the
// tests can watch when the one gives way to the other.
class GUIEventsTest : public TestSupport::SyncFixture {
protected:
    TestSupport::CannedHttpServer server;
    Engine::Ref<GUIEvents> events;
    // The scene reads these two through callbacks, so a test can change them while the sequence
    // runs. The switch withPack is read during composition and takes effect at the next load of
    // "main".
    bool packLoading = false;
    float packPercent = 0;
    bool withPack = false;
    int mapLoads = 0;

    void SetUp() override {
        SyncFixture::SetUp();
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        UseServer(server.Base());
        server.Set("/api/user/sync", {200, R"({"success":true,"status":"stored","data":0})"});
        server.Set(kSession, {200, R"({"success":true})"});
        server.Set(kPull, {200, R"({"success":true,"points":10,"last_level":0})"});
        server.Set("/api/points/debited", {200, R"({"success":true,"data":0,"transferred":false})"});
        server.Set(kCredited, {200, R"({"success":false,"points":0})"});
        app.Scenes().AddScene("main", [this](Engine::Scene& scene) { ComposeStartScreen(scene); });
        app.Scenes().AddScene("Game", [this](Engine::Scene& scene) {
            // Counts the loads of the map, which shows a doubled load that the scene's name alone
            // would not reveal.
            ++mapLoads;
            scene.CreateObject("LevelsMap");
        });
        app.Scenes().LoadScene("main");
    }

    // Runs at each load of "main", so a reload gives a new bar and a new GUIEvents.
    void ComposeStartScreen(Engine::Scene& scene) {
        auto* canvas = Engine::UiFactory::CreateCanvas(scene, "Canvas");
        Engine::SceneObject* barObject =
            Engine::UiFactory::CreateRect(canvas->sceneObject(), "SliderLoading");
        auto* bar = barObject->AddComponent<SliderLoading>();
        // The slider runs from 0 to 1 while the pack reports percent, so 42.6 has to arrive here
        // as 0.426.
        bar->slider = Engine::UiFactory::CreateSlider(barObject, "Slider", 0, 1, 0);
        bar->text = Engine::UiFactory::CreateText(barObject, "Percent", "");
        // Starts hidden, so a bar that is seen later was shown by the sequence.
        barObject->SetActive(false);
        auto* gui = scene.CreateObject("GUIEvents")->AddComponent<GUIEvents>();
        gui->sliderLoading = bar;
        // One second of game time, short enough for the tests to outlast it with a modest number
        // of frames.
        gui->syncTimeLimit = 1;
        if (withPack) {
            gui->isLevelPackLoading = [this] { return packLoading; };
            gui->levelPackPercentProgress = [this] { return packPercent; };
        }
        // Refers to the newest instance, so after a reload the tests press Play on the current
        // screen.
        events = gui;
    }

    void TearDown() override {
        SyncFixture::TearDown();
        Engine::Resources::SetRoot({});
    }

    std::string Active() { return app.Scenes().GetActiveScene().name(); }
    // The bar exists in the start screen only. Check that the map has not opened yet before using
    // the result.
    Engine::SceneObject* Bar() { return app.Scenes().GetActiveScene().FindByPath("Canvas/SliderLoading"); }
    std::string BarText() { return Bar()->GetComponent<SliderLoading>()->text->text; }
    bool MapOpens(double seconds = 10) {
        return TestSupport::StepUntil(
            app, [this] { return Active() == "Game"; }, seconds);
    }
};

} // namespace

TEST_F(GUIEventsTest, PlayOpensTheMapOnceTheSynchronisationHasEnded) {
    events->Play();
    bool barShown = false;
    // Starts at -1, so a value that was not recorded cannot pass for a count of zero.
    int creditedWhenTheMapOpened = -1;
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] {
        // Tested before the bar is touched, because the bar goes with the start screen. The count
        // is taken on the first frame in which the map is seen.
        if (Active() == "Game") {
            creditedWhenTheMapOpened = server.Count(kCredited);
            return true;
        }
        barShown = barShown || Bar()->activeSelf();
        return false;
    }));
    EXPECT_EQ(creditedWhenTheMapOpened, 1)
        << "the last step of the synchronisation ran before the map opened";
    EXPECT_FALSE(barShown) << "no level pack, no bar";
    EXPECT_EQ(Points(), 10);
    EXPECT_EQ(mapLoads, 1);
}

TEST_F(GUIEventsTest, ASilentServerOpensTheMapAfterTheTimeLimitAndTheSynchronisationGoesOn) {
    // Longer in real time than the one second of game time the limit gives, which flies by on the
    // virtual clock.
    server.Set(kSession, {200, R"({"success":true})", "", false, 2500});
    events->Play();
    ASSERT_TRUE(MapOpens());
    // No pull has been sent yet, so it was the time limit and not the end of the synchronisation
    // that opened the map.
    EXPECT_EQ(server.Count(kPull), 0) << "the map opened before the synchronisation got past its first step";
    EXPECT_TRUE(log.Has(Engine::LogLevel::Warning,
                        "Play: the user synchronization did not end within 1 s; the map opens and the "
                        "synchronization goes on"));
    // Waits for the slow session reply, then for the log line that ends the synchronisation, as
    // its steps run on after the map has opened.
    ASSERT_TRUE(TestSupport::StepUntil(
        app, [] { return Engine::WebRequest::InFlight() == 0; }, 10));
    ASSERT_TRUE(TestSupport::StepUntil(
        app, [this] { return log.Has("End of user synchronization!"); }, 10));
    // The pulled points arrive although the start screen that began the synchronisation is gone.
    EXPECT_EQ(Points(), 10);
    EXPECT_EQ(server.Count(kCredited), 1);
}

TEST_F(GUIEventsTest, TheNoConnectionPauseHoldsTheTimeLimit) {
    server.Set(kSession, {200, R"({"success":true})", "", true});
    events->Play();
    app.Step(0.1f);
    Engine::Time::SetTimeScale(0);
    // 300 frames make 5 seconds, five times the limit, but at time scale 0 none of it counts.
    app.StepFrames(300, 1.0f / 60);
    EXPECT_EQ(Active(), "main") << "the map must not open under the no-connection panel";
    Engine::Time::SetTimeScale(1);
    // With time running again the rest of the limit passes and the map opens, so the pause held
    // the sequence without ending it.
    ASSERT_TRUE(MapOpens());
}

TEST_F(GUIEventsTest, ALevelPackShowsTheBarUntilItEndsAtOneHundredPercent) {
    withPack = true;
    packLoading = true;
    packPercent = 42.6f;
    // SetUp composed the screen without a pack, so it has to be built again now that withPack is
    // set.
    app.Scenes().LoadScene("main");
    events->Play();
    // The text is rounded, 42.6 to "43%", while the slider keeps the exact share of 0.426.
    ASSERT_TRUE(TestSupport::StepUntil(app, [this] { return Bar()->activeSelf() && BarText() == "43%"; }));
    EXPECT_FLOAT_EQ(Bar()->GetComponent<SliderLoading>()->slider->value(), 0.426f);
    app.StepFrames(30, 1.0f / 60);
    EXPECT_EQ(Active(), "main") << "the map waits for the pack";
    // Done between two polls: the bar still ends full before the map opens.
    packPercent = 80;
    packLoading = false;
    std::vector<std::string> shown;
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] {
        // Leaves before reading the bar, which is gone once the map is open; the list then ends
        // with the text of the last frame before the map.
        if (Active() == "Game")
            return true;
        shown.push_back(BarText());
        return false;
    }));
    ASSERT_FALSE(shown.empty());
    // The pack last reported 80, so the full bar comes from the end of the loading and not from
    // its progress.
    EXPECT_EQ(shown.back(), "100%");
}

TEST_F(GUIEventsTest, ASecondPressWhileTheSequenceRunsDoesNothing) {
    events->Play();
    // Covers a second press in the same frame; the one after the step covers a press in a later
    // frame.
    events->Play();
    app.Step(1.0f / 60);
    events->Play();
    ASSERT_TRUE(MapOpens());
    // Runs a little past the opening, so a second load that comes late would still be counted.
    TestSupport::StepFor(app, 0.2);
    EXPECT_EQ(server.Count(kSession), 1);
    EXPECT_EQ(mapLoads, 1);
}

TEST_F(GUIEventsTest, AStartScreenReloadedDuringTheSequenceLetsTheNextPlayOpenTheMap) {
    server.Set(kSession, {200, R"({"success":true})", "", true});
    events->Play();
    app.Step(0.1f);
    Engine::Time::SetTimeScale(0);
    app.StepFrames(10, 1.0f / 60);
    // The network came back: the no-connection panel reloads the start screen, which goes with its held
    // load of the map.
    Engine::Time::SetTimeScale(1);
    // Takes the place of the reload by the no-connection panel. From here on, events refers to the
    // new screen's instance.
    app.Scenes().LoadScene("main");
    // 120 frames make 2 seconds, twice the limit: a sequence that had survived the reload would
    // have opened the map by now.
    app.StepFrames(120, 1.0f / 60);
    EXPECT_EQ(Active(), "main");
    EXPECT_EQ(mapLoads, 0);

    server.Set(kSession, {200, R"({"success":true})"});
    // This Play must start afresh; a mark left by the interrupted sequence would make it count as
    // a second press and do nothing.
    events->Play();
    ASSERT_TRUE(MapOpens());
    EXPECT_EQ(mapLoads, 1);
}
