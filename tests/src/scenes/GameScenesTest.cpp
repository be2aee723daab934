// The game's scenes as the build list holds them, composed against canned server replies: the launch scene
// first, the services of every scene a player sees, the start screen's tutorial and news, and Play.
#include "src/scenes/GameScenes.h"

#include "engine/app/TestApplication.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/core/BuildSettings.h"
#include "src/net/URLData.h"
#include "src/play/PlayPrefKeys.h"
#include "src/shell/InAppUpdate.h"
#include "src/shell/ShellPrefKeys.h"
#include "src/sync/UserDataNet.h"
#include "src/sync/VelmaroCallApiController.h"
#include "src/ui/CheckConnectionInternet.h"
#include "src/ui/ConnectionModalManager.h"
#include "src/ui/Loading.h"
#include "src/ui/NetworkRequestsManager.h"
#include "src/ui/SystemStatusWarning.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/CannedHttpServer.h"
#include "tests/support/CannedStartUp.h"
#include "tests/support/LocalDataFixture.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Tovaro;

// The same constants set the canned replies and count the requests, so the two cannot drift apart.
constexpr const char* kPush = "/api/user/sync";
constexpr const char* kNews = "/api/modal/pages";
constexpr const char* kStatus = "/api/system/status";

// Points the real scenes at a local server with a canned reply for the calls they make. The
// settings it replaces are process-wide, so TearDown has to put them back.
class GameScenesTest : public LocalDataFixture {
protected:
    // Before the application, so that it goes last: requests still in flight end with the application.
    TestSupport::CannedHttpServer server;
    Engine::TestApplication app;

    void SetUp() override {
        LocalDataFixture::SetUp();
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        // Works on a copy and hands it back through Set, so the other settings keep their values.
        BuildSettingsData settings = BuildSettings::Instance();
        settings.storeHost = server.Base();
        settings.getCountryUrl = server.Url(Common::ServicePaths::kGeoLookup);
        settings.appUpdateServiceUrl = server.Url(Common::ServicePaths::kAppUpdates);
        BuildSettings::Set(settings);
        // This state outlives a single test; without the reset, an earlier update check could
        // change what the launch scene does.
        Shell::InAppUpdate::ResetForTests();
        TestSupport::AnswerStartUp(server);
        // Drops the URLs held from before, so that addresses made for another server are not used
        // again.
        LocalizeURL::URLData::SetInstance(nullptr);
        server.Set(kPush, {200, R"({"success":true,"status":"stored","data":0})"});
        server.Set(kNews, {200, R"({"success":true,"status":"ok","data":[]})"});
        server.Set(kStatus, {200, R"({"success":false})"});
        server.Set("/api/user/session", {200, R"({"success":true})"});
        server.Set("/api/user/points", {200, R"({"success":true,"points":0,"last_level":0})"});
        server.Set("/api/points/debited", {200, R"({"success":true,"data":0,"transferred":false})"});
        server.Set("/api/points/credited", {200, R"({"success":false,"points":0})"});
        // Comes last, after the settings and replies are ready. It registers the scenes; each test
        // then loads the one it needs.
        RegisterGameScenes(app.Scenes(), {.devTools = true});
    }
    void TearDown() override {
        LocalizeURL::URLData::SetInstance(nullptr);
        BuildSettings::Reset();
        Engine::Resources::SetRoot({});
        LocalDataFixture::TearDown();
    }

    Engine::Scene& Active() { return app.Scenes().GetActiveScene(); }
    // Searches the root objects in order, inactive children included, and returns the first match,
    // or null if the active scene has none.
    template <class T> T* Find() {
        for (Engine::SceneObject* root : Active().GetRootObjects())
            if (T* found = root->GetComponentInChildren<T>(true))
                return found;
        return nullptr;
    }
    // Runs frames until no web request is open, and returns false if that does not happen in time.
    // It says nothing about requests that a later frame will start, so let a fresh scene step
    // first.
    bool Settle() {
        return TestSupport::StepUntil(app, [] { return Engine::WebRequest::InFlight() == 0; });
    }
    void Click(const char* path) {
        Engine::SceneObject* object = Active().FindByPath(path);
        // A failed assertion leaves this helper but not the calling test, which goes on to its
        // next line.
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Engine::Button>()->onClick.Invoke();
    }
};

} // namespace

TEST_F(GameScenesTest, TheLaunchSceneComesFirstAndOpensTheStartScreen) {
    EXPECT_EQ(app.Scenes().BuildIndexOf(kLaunchScene), 0);
    EXPECT_EQ(app.Scenes().BuildIndexOf(kStartScene), 1);
    EXPECT_EQ(app.Scenes().BuildIndexOf(kGameScene), 2);
    // Loads by index, as a build starts with the first scene in its list.
    app.Scenes().LoadScene(0);
    EXPECT_EQ(Active().name(), kLaunchScene);
    ASSERT_TRUE(TestSupport::StepUntil(app, [&] { return Active().name() == kStartScene; }));
    // The start screen is already active here, so a count of 1 shows that the check was sent
    // during the launch and not repeated.
    EXPECT_EQ(server.Count(Common::ServicePaths::kAppUpdates), 1) << "the update check came first";
}

TEST_F(GameScenesTest, EverySceneGuardsTheConnectionAndReloadsItselfWhenItIsBack) {
    for (const char* name : {kLaunchScene, kStartScene, kGameScene}) {
        app.Scenes().LoadScene(name);
        auto* connection = Find<Networking::ConnectionModalManager>();
        ASSERT_NE(connection, nullptr) << name;
        // The index stored in the scene must be its own; with another one, a returning connection
        // would send the player to a different screen.
        EXPECT_EQ(connection->realodSceneIndex, app.Scenes().BuildIndexOf(name)) << name;
        EXPECT_TRUE(static_cast<bool>(connection->connectionModalCanvasTemplate)) << name;
        auto* status = Find<Networking::SystemStatusWarning>();
        ASSERT_NE(status, nullptr) << name;
        EXPECT_TRUE(static_cast<bool>(status->ModalWarning)) << name;
        EXPECT_NE(Networking::CheckConnectionInternet::Instance.Get(), nullptr) << name;
        app.Step(1.0f / 60);
        // One frame can be enough for the launch scene to move on. The objects found above are
        // then gone, and there is nothing left to wait for.
        if (Active().name() != name)
            continue; // the launcher went on
        ASSERT_TRUE(Settle()) << name;
    }
    EXPECT_GE(server.Count(kStatus), 2);
}

TEST_F(GameScenesTest, TheStartScreenPushesLoadsTheNewsBehindTheSpinnerAndKeepsTheUserSync) {
    app.Scenes().LoadScene(kStartScene);
    // Checked before any frame has run, so the spinner must be up from the moment the scene is
    // composed.
    EXPECT_TRUE(UI::Loading::IsShowing());
    EXPECT_NE(Find<Networking::VelmaroCallApiController>(), nullptr);
    EXPECT_NE(Find<Networking::NetworkRequestsManager>(), nullptr);
    ASSERT_NE(Networking::UserDataNet::instance, nullptr);
    ASSERT_TRUE(Settle());
    // The replies are in, but the code that waits for them still needs a few frames to hide the
    // spinner.
    app.StepFrames(3, 1.0f / 60);
    EXPECT_FALSE(UI::Loading::IsShowing());
    EXPECT_EQ(server.Count(kPush), 1);
    EXPECT_EQ(server.Count(kNews), 1);
    auto targets = server.Targets();
    // The count above matches the path alone; the full target shows that the request also asked
    // for the news list.
    EXPECT_NE(std::find(targets.begin(), targets.end(), std::string(kNews) + "?list=news"), targets.end());
}

TEST_F(GameScenesTest, TheTutorialOpensOnAFirstStartUntilItIsDismissed) {
    app.Scenes().LoadScene(kStartScene);
    ASSERT_NE(Active().FindByPath("StartScreen/Tutorial"), nullptr);
    EXPECT_TRUE(Active().FindByPath("StartScreen/Tutorial")->activeSelf());
    Click("StartScreen/Tutorial/Card/Close");
    EXPECT_FALSE(Active().FindByPath("StartScreen/Tutorial")->activeSelf());
    // The dismissal is saved as 2, and this value keeps the tutorial closed at the next load.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ShellPrefKeys::TutorialAppearOnce), 2);

    // Loading the scene again stands for the next start: its objects are new while the prefs
    // remain.
    app.Scenes().LoadScene(kStartScene);
    EXPECT_FALSE(Active().FindByPath("StartScreen/Tutorial")->activeSelf());
    Click("StartScreen/HowToPlay");
    EXPECT_TRUE(Active().FindByPath("StartScreen/Tutorial")->activeSelf()) << "asked for, it opens again";
}

TEST_F(GameScenesTest, PlayOpensTheMapSceneWhichPushesOnEveryBalanceChange) {
    // Replaces the reply from SetUp, so that the pulled balance differs from the local one and the
    // map has three levels to show as won.
    server.Set("/api/user/points", {200, R"({"success":true,"points":12,"last_level":3})"});
    app.Scenes().LoadScene(kStartScene);
    ASSERT_TRUE(Settle());
    Click("StartScreen/Play");
    ASSERT_TRUE(TestSupport::StepUntil(app, [this] { return Active().name() == kGameScene; }));
    EXPECT_EQ(server.Count("/api/points/credited"), 1) << "the user sync ran to its end first";
    EXPECT_EQ(Data::ZarleData::ZarlePoints(), 12);
    EXPECT_EQ(Data::ZarleData::LastLevelPlayed(), 3);
    // The server sends just the number of the last level, 3, so the stars of levels 1 to 3 have to
    // be filled in on this side.
    for (int level = 1; level <= 3; ++level)
        EXPECT_GT(Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelStars(level)), 0)
            << "stars on the map, level " << level;
    app.Step(1.0f / 60); // the scene's start phase
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count(kPush), 3) << "one push at each scene start and one for the pulled balance";
    // Raises the balance from 12 to 15, and the single change must cause a single push, the
    // fourth.
    Data::ZarleData::SetZarlePoints(Data::ZarleData::ZarlePoints() + 3);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Count(kPush), 4);
}
