// The game's scenes from the launch scene on, driven by data/scripts/earning-win-level1.script against the
// real server on loopback and rendered off screen: one "level_1" entry in the ledger and 3 points, however
// often the level is won. Screenshots land in <build>/e2e-screenshots/earning.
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
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "src/core/BuildSettings.h"
#include "src/core/PrefsExtensions.h"
#include "src/map/LastLevel.h"
#include "src/map/NoMoreLevels.h"
#include "src/net/StoreHostReachability.h"
#include "src/net/URLData.h"
#include "src/play/LevelManager.h"
#include "src/rating/RatingPrefKeys.h"
#include "src/scenes/GameScenes.h"
#include "src/wallet/ZarleData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameScriptRun.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/ShippedLevelWins.h"
#include "tests/support/TestPaths.h"

#include "tests/support/LocalDataFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Tovaro;

std::filesystem::path OutDir() {
    return TestSupport::BuildRoot() / "e2e-screenshots" / "earning";
}

class EarningWinE2ETest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<TestSupport::ServerProcess>();
        ASSERT_TRUE(server->Started()) << server->Output();
        setenv("TOVARO_STORE_HOST", server->Base().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::Resources::SetRoot(TestSupport::RepoRoot() / "data");
        Engine::Sprite::SetDataRoot((TestSupport::RepoRoot() / "data").string());
        ASSERT_NO_FATAL_FAILURE(TestSupport::UseShippedBuildSettings());
        Engine::PlayerPrefs::UseMemory();
        LocalizeURL::URLData::SetInstance(nullptr);
        ASSERT_TRUE(
            Networking::StoreHostReachability::InstallOnDesktopDevice(server->Base(), false, "pt-BR").Ok());
        std::filesystem::create_directories(OutDir());
    }
    void TearDown() override {
        Networking::StoreHostReachability::Shared().Stop();
        Engine::Device::SetCurrent(nullptr);
        server.reset();
        unsetenv("TOVARO_STORE_HOST");
        LocalizeURL::URLData::SetInstance(nullptr);
        Engine::PlayerPrefs::UseMemory();
    }

    // onGameScene runs once, in the first frame the map and levels scene is up. After a script that passed,
    // the HUD's balance label must come to show hudBalance (when given) within ten seconds of game time.
    std::string RunScript(const std::string& name, const std::function<void()>& onGameScene = {},
                          const std::string& hudBalance = "") {
        return TestSupport::RunGameScript(
            {.script = name, .screenshots = OutDir(), .onGameScene = onGameScene, .hudBalance = hudBalance});
    }

    std::vector<nlohmann::json> Ledger() {
        auto result = TestSupport::RunCtl({"server", "ledger", Data::ZarleData::ProvisionalDeviceID(),
                                           "--limit", "500", "--db", server->Database().string(), "--json"});
        std::vector<nlohmann::json> entries;
        auto json = nlohmann::json::parse(result.out, nullptr, false);
        if (result.code == 0 && json.is_array())
            for (auto& e : json)
                entries.push_back(e);
        return entries;
    }

    std::unique_ptr<TestSupport::ServerProcess> server;
};

TEST_F(EarningWinE2ETest, FirstWinOfLevelOneEarnsThreePointsOnce) {
    EXPECT_EQ(RunScript("earning-win-level1.script", {}, "3"), "");
    EXPECT_EQ(Data::ZarleData::ZarlePoints(), 3);
    EXPECT_EQ(Data::ZarleData::LastLevelPlayed(), 1);
    auto entries = Ledger();
    int levelOne = 0;
    for (auto& e : entries)
        if (e["type"] == "level_1") {
            ++levelOne;
            EXPECT_EQ(e["booked"], 3);
        }
    EXPECT_EQ(levelOne, 1);
    EXPECT_TRUE(std::filesystem::exists(OutDir() / "earning-01-win-menu-plus3.png"));
    EXPECT_TRUE(std::filesystem::exists(OutDir() / "earning-02-hud-balance-3.png"));
}

TEST_F(EarningWinE2ETest, WaitModeAfterTheLastLevelAndAForcedWinEarnsADistinctGain) {
    // Every map level already won, on the server too; the sign draws level 1 so the built-in bot can win it.
    const size_t levels = static_cast<size_t>(
        TestSupport::WinEveryShippedLevel(*server, Data::ZarleData::ProvisionalDeviceID()));
    EXPECT_EQ(RunScript(
                  "earning-wait-mode.script",
                  [levels] {
                      Data::ZarleData::SetLastLevelPlayed(static_cast<int>(levels));
                      // A player this far along has rated the game: the rate-us panel would cover the wait
                      // mode.
                      PrefsExtensions::SetBool(RatingPrefKeys::RateUsAnswer, true);
                      if (auto* sign = Engine::SceneManager::Current()->GetActiveScene().FindByPath(
                              "WaitMode/LastLevel"))
                          sign->GetComponent<LastLevel>()->levels = {1};
                  },
                  // Play pulled the server's balance of every first win; the forced win adds its 3.
                  std::to_string(3 * levels + 3)),
              "");
    EXPECT_TRUE(NoMoreLevels::isWaitMode());
    EXPECT_EQ(Data::ZarleData::ZarlePoints(), 3 * static_cast<int>(levels) + 3);
    auto entries = Ledger();
    ASSERT_EQ(entries.size(), levels + 1);
    std::string type = entries[0]["type"];
    EXPECT_EQ(type.rfind("level_", 0), 0u);
    EXPECT_EQ(type.size(), 6u + 32u) << type;
}

} // namespace
