// The wait mode and the last-level sign follow the levels that ship, not the buttons the map happens to draw.
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "src/map/LastLevel.h"
#include "src/map/NoMoreLevels.h"
#include "src/scenes/EarningScene.h"
#include "tests/support/LevelPlayFixture.h"

#include <set>

namespace {

using Tovaro::GameState;
using Tovaro::LastLevel;
using Tovaro::NoMoreLevels;

class ShippedLevelsWaitMode : public TestSupport::LevelPlay {
protected:
    // The whole game scene over `count` level files, as the game composes it.
    void OpenGame(int count) {
        // Every level gets the same content, since only the number of level files matters to these
        // tests.
        const std::string level = TestSupport::LevelJson(
            R"("limitType": "MOVES", "limit": 20, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
            R"({"type": "SCORE", "count": 10})");
        for (int n = 1; n <= count; ++n)
            WriteLevel(n, level);
        app.Scenes().AddScene("Game", [](Engine::Scene& s) {
            Tovaro::ComposeGameScene(s, {.withUi = true});
            Tovaro::ComposeEarning(s);
        });
        app.Scenes().LoadScene("Game");
        // One frame runs after the load before a test looks up objects in the scene.
        app.Step(1.0f / 60);
    }
    Engine::SceneObject* Find(const char* path) {
        return Engine::SceneManager::Current()->GetActiveScene().FindByPath(path);
    }
};

TEST_F(ShippedLevelsWaitMode, OnlyWinningTheLastShippedLevelStartsTheWaitMode) {
    OpenGame(60);
    struct Row {
        int lastWon;
        bool waitMode;
    };
    // Level 20 is the last one with a button on the map, so a wait mode tied to the buttons would
    // start there. Level 59 is one short of the 60 shipped, and only 60 may start it.
    for (const Row row : {Row{20, false}, Row{59, false}, Row{60, true}}) {
        SCOPED_TRACE("last level won " + std::to_string(row.lastWon));
        // The flag is stored and would carry over from the row before, so each row starts with it
        // off.
        NoMoreLevels::SetIsWaitMode(false);
        Engine::PlayerPrefs::SetInt("LastLevelPlayed", row.lastWon);
        // Win comes before Map so that each row enters the map anew and the check runs again.
        lm().SetGameStatus(GameState::Win);
        lm().SetGameStatus(GameState::Map);
        EXPECT_EQ(NoMoreLevels::isWaitMode(), row.waitMode);
        EXPECT_EQ(Find("WaitMode/NoMoreLevelModal")->activeSelf(), row.waitMode);
        EXPECT_EQ(Find("WaitMode/LastLevel")->activeSelf(), row.waitMode);
    }
}

TEST_F(ShippedLevelsWaitMode, TheLastLevelSignDrawsFromEveryShippedLevel) {
    // More levels ship than the map draws buttons for (twenty).
    OpenGame(30);
    auto* sign = Find("WaitMode/LastLevel")->GetComponent<LastLevel>();
    ASSERT_TRUE(sign);
    // With a fixed seed the hundred draws are the same on every run, so the check for a number
    // above 20 has a steady result.
    Engine::Random::InitState(5);
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) {
        sign->Press();
        drawn.insert(sign->number);
    }
    // The set is sorted, so its first and last entries are the lowest and highest numbers drawn.
    // Together the checks keep the draw within 1 to 30 and prove that it goes past the buttons.
    EXPECT_GE(*drawn.begin(), 1);
    EXPECT_LE(*drawn.rbegin(), 30);
    EXPECT_GT(*drawn.rbegin(), 20) << "levels beyond the map's buttons are drawn too";
}

} // namespace
