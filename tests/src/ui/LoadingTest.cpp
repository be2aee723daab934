// The app-wide spinner (one close hides it, it survives scene loads and keeps turning while paused) and
// the loading screen's alternating messages.
#include "src/ui/Loading.h"
#include "engine/app/TestApplication.h"
#include "engine/device/ScriptedDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/ui/LoadingScreen.h"
#include "src/ui/LoadingSpinner.h"
#include "src/ui/ObjectTemplates.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using namespace Tovaro::UI;

// Checks the app-wide loading panel and the messages of the loading screen, stepping a test
// application where time or a scene load matters. The panel is created by the first call that
// needs it, and showing or closing then only changes whether it is visible. An app can register a
// template to be used in place of the built-in one, which has to happen before that first call.
// The loading screen takes turns between two messages and remembers its place in the preferences.
TEST(Loading, ShowsDoNotNestAndTheSpinnerSurvivesSceneLoads) {
    Engine::Device::SetCurrent(std::make_shared<Engine::ScriptedDevice>());
    Engine::TestApplication app;
    app.Scenes().AddScene("Map", [](Engine::Scene&) {});
    Engine::SceneObject* panel = Loading::loading();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(Loading::IsShowing()) << "the built-in spinner starts hidden";
    EXPECT_EQ(panel->GetParent()->name, "CanvasLoading");

    // Two shows and a single close: a counter would stand at 1 here and keep the panel visible.
    Loading::ShowLoading();
    Loading::ShowLoading();
    EXPECT_TRUE(Loading::IsShowing());
    Loading::CloseLoading();
    EXPECT_FALSE(Loading::IsShowing()) << "one close hides it whatever number of shows came before";

    // The panel is made visible before the load, so the checks cover its visibility as well as its
    // identity.
    Loading::ShowLoading();
    app.Scenes().LoadScene("Map");
    app.Step(0.02f);
    EXPECT_EQ(Loading::loading(), panel) << "the same panel after a scene load";
    EXPECT_TRUE(Loading::IsShowing());

    auto* caption = panel->Find("Caption")->GetComponent<Engine::Text>();
    EXPECT_EQ(caption->text, "Carregando...");
    Engine::Device::SetCurrent(nullptr);
}

TEST(Loading, SpinnerTurnsInRealTimeWhileTheGameIsPaused) {
    Engine::TestApplication app;
    Loading::ShowLoading();
    auto* spinner = Loading::loading()->GetComponent<LoadingSpinner>();
    ASSERT_NE(spinner, nullptr);
    Engine::Time::SetTimeScale(0);
    // One step runs before the frame and sprite are noted, so the spinner has started by then.
    app.Step(0.01f);
    int before = spinner->CurrentFrame();
    auto* ring = Loading::loading()->Find("Spinner")->GetComponent<Engine::Image>();
    auto spriteBefore = ring->sprite;
    // Ten frames make about 0.17 s of real time, while scaled time stays at 0.
    app.StepFrames(10, 1.0f / 60);
    EXPECT_NE(spinner->CurrentFrame(), before);
    // The frame number and the displayed sprite are compared separately, as the number could move
    // on without the picture changing.
    EXPECT_NE(ring->sprite, spriteBefore);
    auto dim = Loading::loading()->GetComponent<Engine::Image>();
    EXPECT_TRUE(dim->raycastTarget) << "the dimmed screen takes every press";
}

TEST(Loading, AppTemplateReplacesTheBuiltInSpinnerAndKeepsItsInitialState) {
    int built = 0;
    // The template is registered before anything asks for the panel, since the panel is built only
    // once.
    ObjectTemplates::Register(Loading::pathLoading, [&built](Engine::SceneObject* parent) {
        ++built;
        return Engine::CreateObject("CustomLoading", parent); // active from the start
    });
    Engine::TestApplication app;
    EXPECT_FALSE(Loading::IsShowing()) << "nothing exists before first use";
    Engine::SceneObject* panel = Loading::loading();
    EXPECT_EQ(panel->name, "CustomLoading");
    EXPECT_TRUE(Loading::IsShowing()) << "the template's own initial state is kept until shown or closed";
    Loading::CloseLoading();
    EXPECT_FALSE(Loading::IsShowing());
    // Asking whether it shows built nothing, and the later calls reused the one panel.
    EXPECT_EQ(built, 1);
    // The template captures a local variable by reference, so it must not stay registered after
    // the test returns.
    ObjectTemplates::Unregister(Loading::pathLoading);
}

TEST(LoadingScreen, MessagesAlternateFromTheFirstOnAFreshInstall) {
    auto prefs = TestSupport::FreshTempDir("loading-screen") / "prefs.json";
    // An empty directory means no message is remembered yet, which is why the first one comes
    // first.
    Engine::PlayerPrefs::Open(prefs);
    Engine::TestApplication app;
    auto* screen = Engine::CreateObject("LoadingScreen")->AddComponent<LoadingScreen>();
    screen->loading = Engine::CreateObject("Loading");
    screen->loading->SetActive(false);
    screen->messageOne = Engine::CreateObject("MessageOne");
    screen->messageTwo = Engine::CreateObject("MessageTwo");
    auto shown = [&] {
        // The two parts are joined, so both messages active at once would read "onetwo" and
        // neither would read as empty.
        return std::string(screen->messageOne->activeSelf() ? "one" : "") +
               (screen->messageTwo->activeSelf() ? "two" : "");
    };
    screen->ShowMessage();
    EXPECT_TRUE(screen->loading->activeSelf());
    EXPECT_EQ(shown(), "one");
    screen->ShowMessage();
    EXPECT_EQ(shown(), "two");
    // The values are written out first because reopening takes them from the file.
    ASSERT_TRUE(Engine::PlayerPrefs::Save().Ok());
    Engine::PlayerPrefs::Open(prefs); // the next launch
    screen->ShowMessage();
    EXPECT_EQ(shown(), "one");
    // Leaves the temporary file behind, so later tests do not write to it.
    Engine::PlayerPrefs::UseMemory();
}

} // namespace
