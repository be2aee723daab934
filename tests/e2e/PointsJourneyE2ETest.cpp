// A fresh player's first win while the server is down, then the game started again with the server up,
// through the real game scene, the real server and the player's files on disk: the ledger ends with exactly
// one "level_1" entry of 3 and the HUD shows 3. Screenshots land in <build>/e2e-screenshots/points.
#include "engine/app/Application.h"
#include "engine/device/Device.h"
#include "engine/driver/Script.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/present/Presenter.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "src/core/ApplicationPaths.h"
#include "src/net/StoreHostReachability.h"
#include "src/net/URLData.h"
#include "src/scenes/EarningScene.h"
#include "src/scenes/GameScene.h"
#include "src/wallet/PointsOutbox.h"
#include "src/wallet/PointsOutboxSender.h"
#include "src/wallet/ZarleData.h"
#include "tests/server/HttpTestClient.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameScriptRun.h"
#include "tests/support/LocalDataFixture.h"
#include "tests/support/LoopbackListener.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Tovaro;

std::filesystem::path OutDir() {
    return TestSupport::BuildRoot() / "e2e-screenshots" / "points";
}

class PointsJourneyE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        Engine::Sprite::SetDataRoot((TestSupport::RepoRoot() / "data").string());
        ASSERT_NO_FATAL_FAILURE(TestSupport::UseShippedBuildSettings());
        prefsFile = ApplicationPaths::PreferencesFile();
        Networking::PointsOutbox::Clear();
        Networking::PointsOutboxSender::ResetForTests();
        Engine::PlayerPrefs::UseMemory();
        Engine::PlayerPrefs::Open(prefsFile);
        Engine::PlayerPrefs::Save();
        std::filesystem::create_directories(OutDir());
    }
    void TearDown() override {
        Networking::StoreHostReachability::Shared().Stop();
        Engine::Device::SetCurrent(nullptr);
        unsetenv("TOVARO_STORE_HOST");
        LocalizeURL::URLData::SetInstance(nullptr);
        Engine::PlayerPrefs::UseMemory();
    }

    // One run of the game against storeHost, as a player starts it: the player's files are read from disk.
    std::string Play(const std::string& storeHost, const std::string& script) {
        setenv("TOVARO_STORE_HOST", storeHost.c_str(), 1);
        // The settings read the host override when they load.
        TestSupport::UseShippedBuildSettings();
        LocalizeURL::URLData::SetInstance(nullptr);
        Networking::StoreHostReachability::Shared().Stop();
        if (auto installed =
                Networking::StoreHostReachability::InstallOnDesktopDevice(storeHost, false, "pt-BR");
            !installed)
            return installed.ErrorText();
        Engine::PlayerPrefs::UseMemory();
        Engine::PlayerPrefs::Open(prefsFile);
        Networking::PointsOutbox::Reload();
        Networking::PointsOutboxSender::ResetForTests();

        std::string result = TestSupport::RunGameScript({.script = script, .screenshots = OutDir()});
        // The player quits: what the game saves at exit is on disk for the next run.
        Engine::PlayerPrefs::Save();
        return result;
    }

    std::vector<nlohmann::json> LevelOneEntries(const TestSupport::ServerProcess& server) {
        auto result = TestSupport::RunCtl({"server", "ledger", Data::ZarleData::ProvisionalDeviceID(),
                                           "--limit", "100", "--db", server.Database().string(), "--json"});
        std::vector<nlohmann::json> entries;
        auto json = nlohmann::json::parse(result.out, nullptr, false);
        if (result.code == 0 && json.is_array())
            for (auto& e : json)
                if (e["type"] == "level_1")
                    entries.push_back(e);
        return entries;
    }

    std::filesystem::path prefsFile;
};

TEST_F(PointsJourneyE2ETest, AWinWithTheServerDownIsBookedOnceWhenTheGameStartsAgain) {
    const std::string down = "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort());
    ASSERT_EQ(Play(down, "points-journey-offline.script"), "");
    EXPECT_EQ(Data::ZarleData::LastLevelPlayed(), 1);
    ASSERT_EQ(Networking::PointsOutbox::Pending().size(), 1u);

    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    ASSERT_EQ(Play(server.Base(), "points-journey-restart.script"), "");
    EXPECT_EQ(Data::ZarleData::ZarlePoints(), 3);
    EXPECT_TRUE(Networking::PointsOutbox::Pending().empty());
    auto entries = LevelOneEntries(server);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["booked"], 3);
}

// The server booked the gain but its reply never came back (it was killed in between): the gain sent again
// books nothing, and the HUD still shows the 3 the ledger holds.
TEST_F(PointsJourneyE2ETest, AGainWhoseReplyWasLostIsNotBookedTwiceAndStillShows) {
    const std::string down = "http://127.0.0.1:" + std::to_string(TestSupport::FreeLoopbackPort());
    ASSERT_EQ(Play(down, "points-journey-offline.script"), "");
    TestSupport::ServerProcess server;
    ASSERT_TRUE(server.Started()) << server.Output();
    auto lost = ServerTest::Get(server.Port(),
                                "/api/points/gain?onesignal_id=" + Data::ZarleData::ProvisionalDeviceID() +
                                    "&type=level_1&points=3");
    ASSERT_EQ(lost.status, 200) << lost.raw;

    ASSERT_EQ(Play(server.Base(), "points-journey-restart.script"), "");
    EXPECT_EQ(Data::ZarleData::ZarlePoints(), 3);
    EXPECT_TRUE(Networking::PointsOutbox::Pending().empty());
    auto entries = LevelOneEntries(server);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]["booked"], 3);
}

} // namespace
