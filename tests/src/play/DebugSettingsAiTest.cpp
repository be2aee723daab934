// With the AI switch on, the built-in bot plays each level and the run moves on level after level by itself.
#include "tests/support/LevelPlayFixture.h"

using namespace TestSupport;
using Tovaro::GameState;
using Tovaro::LevelManager;

TEST_F(LevelPlay, TheAiSwitchPlaysARunOfLevelsAndLogsEachResult) {
    WriteDebugSettings(true);
    WriteLevel(
        1, LevelJson(
               R"("limitType": "MOVES", "limit": 10, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
               R"({"type": "SCORE", "count": 10})"));
    WriteLevel(
        2,
        LevelJson(
            R"("limitType": "MOVES", "limit": 2, "colorLimit": 4, "star1": 900000, "star2": 900001, "star3": 900002)",
            R"({"type": "SCORE", "count": 900000})"));
    WriteLevel(
        3, LevelJson(
               R"("limitType": "MOVES", "limit": 10, "colorLimit": 4, "star1": 10, "star2": 20, "star3": 30)",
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

// The shipped levels, played by the AI switch one after another: every level ends (won or lost), none sticks.
TEST_F(LevelPlay, TheAiSwitchGetsThroughTheShippedLevelsOneToTwenty) {
    const auto shipped = RepoRoot() / "data" / "Levels";
    int last = 0;
    for (int n = 1; n <= 20; ++n) {
        const auto file = shipped / ("Level_" + std::to_string(n) + ".json");
        if (!std::filesystem::exists(file))
            break;
        std::filesystem::copy_file(file, data / "Levels" / file.filename());
        last = n;
    }
    if (last == 0)
        GTEST_SKIP() << "no shipped levels in " << shipped;
    WriteDebugSettings(true);
    Engine::LogCapture log;
    Open();
    Engine::PlayerPrefs::SetInt("OpenLevel", 1);
    Kit::View::GUIUtils::StartGame();
    const int target = last + 1;
    ASSERT_TRUE(
        RunUntil([target] { return Engine::PlayerPrefs::GetInt("OpenLevel") == target; }, 60.0f * 20 * last))
        << "stuck on level " << Engine::PlayerPrefs::GetInt("OpenLevel") << " in state "
        << Tovaro::GameStateName(LevelManager::GetGameStatus());
    int results = 0;
    for (const auto& line : log.Lines())
        results += line.text.rfind("win ", 0) == 0 || line.text.rfind("lose ", 0) == 0;
    EXPECT_EQ(results, last);
}
