// With the AI switch on, the built-in bot plays each level and the run moves on level after level by itself.
#include "tests/src/game/LevelPlayFixture.h"

using namespace TestSupport;
using Tovaro::GameState;
using Tovaro::LevelManager;

TEST_F(LevelPlay, TheAiSwitchPlaysARunOfLevelsAndLogsEachResult) {
    WriteDebugSettings(true);
    WriteLevel(1, LevelJson(R"("limitType": "MOVES", "limit": 10, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
                            R"({"type": "SCORE", "count": 10})"));
    WriteLevel(2, LevelJson(R"("limitType": "MOVES", "limit": 2, "colorLimit": 4, "star1": 900000, "star2": 900001, "star3": 900002)",
                            R"({"type": "SCORE", "count": 900000})"));
    WriteLevel(3, LevelJson(R"("limitType": "MOVES", "limit": 10, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
                            R"({"type": "SCORE", "count": 10})"));
    Engine::LogCapture log;
    Open();
    Engine::PlayerPrefs::SetInt("OpenLevel", 1);
    Kit::View::GUIUtils::StartGame();
    ASSERT_TRUE(RunUntil([] { return Engine::PlayerPrefs::GetInt("OpenLevel") == 4; }, 60));
    std::vector<std::string> results;
    for (const auto& line : log.Lines())
        if (line.text.rfind("win ", 0) == 0 || line.text.rfind("lose ", 0) == 0)
            results.push_back(line.text.substr(0, line.text.find(' ')));
    EXPECT_EQ(results, (std::vector<std::string>{"win", "lose", "win"}));
    EXPECT_TRUE(log.HasFragment(" score "));
    EXPECT_TRUE(log.HasFragment(" moves/time rest "));
    // Every result reloaded the scene and started the next level through the restart marker.
    EXPECT_GE(std::count(trace.begin(), trace.end(), "bus:Start"), 3);
}
