// The game scene on the virtual clock with literal level files, recording states, controller events and bus
// events.
#pragma once

#include "engine/app/TestApplication.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "kit/FieldBoard.h"
#include "kit/InitScript.h"
#include "kit/Item.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/Square.h"
#include "kit/core/CombineManager.h"
#include "kit/core/Game.h"
#include "kit/core/Rules.h"
#include "src/core/MMEventListener.h"
#include "src/core/MMEventManager.h"
#include "src/play/GameEvent.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameScene.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

// A level of one w x h board; the target and limits are given as JSON members.
inline std::string LevelJson(const std::string& limits, const std::string& targets, int rows = 6,
                             int cols = 6, const std::string& extraField = "", int boards = 1) {
    std::string grid;
    for (int r = 0; r < rows; ++r) {
        grid += r ? ", \"" : "\"";
        for (int c = 0; c < cols; ++c)
            grid += c ? " ." : ".";
        grid += "\"";
    }
    std::string field = "{\"maxRows\": " + std::to_string(rows) + ", \"maxCols\": " + std::to_string(cols) +
                        ", \"grid\": [" + grid + "], \"targets\": [" + targets + "]" + extraField + "}";
    std::string fields = field;
    for (int i = 1; i < boards; ++i)
        fields += ", " + field;
    return "{" + limits + ", \"fields\": [" + fields + "]}";
}

class LevelPlay : public ::testing::Test, public Tools::MMEventListener<Tools::GameEvent> {
public:
    using LevelManager = Tovaro::LevelManager;
    using GameState = Tovaro::GameState;

    void SetUp() override {
        data = FreshTempDir("levelplay");
        std::filesystem::create_directories(data / "Levels");
        Engine::Resources::SetRoot(data);
        Engine::PlayerPrefs::UseMemory();
        Engine::Camera::SetScreenSize(720, 1280);
        LevelManager::instanceGameStatus = GameState::Main;
        Kit::View::CrosssceneData::passLevelCounter = 0;
        Tools::MMEventManager::AddListener<Tools::GameEvent>(this);
        tokens.push_back(LevelManager::OnGameState.Add(
            [this](GameState s) { trace.push_back(std::string("state:") + Tovaro::GameStateName(s)); }));
        const std::pair<Engine::Event<>*, const char*> events[] = {
            {&LevelManager::OnMapState, "OnMapState"},
            {&LevelManager::OnEnterGame, "OnEnterGame"},
            {&LevelManager::OnLevelLoaded, "OnLevelLoaded"},
            {&LevelManager::OnWaitForTutorial, "OnWaitForTutorial"},
            {&LevelManager::OnMenuPlay, "OnMenuPlay"},
            {&LevelManager::OnSublevelChanged, "OnSublevelChanged"},
            {&LevelManager::OnMenuComplete, "OnMenuComplete"},
            {&LevelManager::OnStartPlay, "OnStartPlay"},
            {&LevelManager::OnWin, "OnWin"},
            {&LevelManager::OnLose, "OnLose"},
            {&LevelManager::OnTurnEnd, "OnTurnEnd"},
            {&LevelManager::OnCombo, "OnCombo"},
        };
        for (auto [event, name] : events) {
            std::string label = name;
            events_.push_back({event, event->Add([this, label] { trace.push_back("on:" + label); })});
        }
    }

    void TearDown() override {
        Tools::MMEventManager::RemoveListener<Tools::GameEvent>(this);
        for (auto t : tokens)
            LevelManager::OnGameState.Remove(t);
        for (auto& [event, token] : events_)
            event->Remove(token);
        Engine::Resources::SetRoot({});
    }

    void OnMMEvent(Tools::GameEvent e) override {
        static const char* names[] = {"Start", "Restart", "Preload", "Map", "Win", "Lose"};
        trace.push_back(std::string("bus:") + names[static_cast<int>(e.gameEventType)]);
    }

    void WriteLevel(int n, const std::string& json) {
        std::ofstream(data / "Levels" / ("Level_" + std::to_string(n) + ".json")) << json;
    }
    void WriteDebugSettings(bool ai) {
        std::filesystem::create_directories(data / "Scriptable");
        std::ofstream(data / "Scriptable" / "DebugSettings.json")
            << (ai ? R"({"AI": true})" : R"({"AI": false})");
    }

    void Open() {
        // Queued pointer events reach the game as the presentation layer's frame hook would apply them.
        app.AddFrameHook(Engine::FrameHook::BeforeUpdate, [] { Engine::Input::BeginFrame(); });
        app.Scenes().AddScene(
            "Game", [ui = withUi](Engine::Scene& s) { Tovaro::ComposeGameScene(s, {.withUi = ui}); });
        app.Scenes().LoadScene("Game");
        app.Step(1.0f / 60);
        // Tests of the controller play without the tutorial hand; the tutorial test turns it on.
        menus().PrePlay->GetComponent<Kit::View::PrePlay>()->tutorialLevels = tutorialLevels;
    }
    int tutorialLevels = 0;
    // The drawn layer (labels, buttons, menus) is composed only for tests that read or press it.
    bool withUi = false;

    // Steps 1/30 s frames until the condition holds; false after maxSeconds of game time.
    bool RunUntil(const std::function<bool()>& condition, float maxSeconds = 30) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 30); ++i) {
            if (condition())
                return true;
            app.Step(1.0f / 30);
        }
        return condition();
    }
    void Run(float seconds) { app.StepFrames(static_cast<int>(seconds * 30), 1.0f / 30); }
    bool RunUntilState(GameState s, float maxSeconds = 30) {
        return RunUntil([s] { return LevelManager::GetGameStatus() == s; }, maxSeconds);
    }

    LevelManager& lm() { return *LevelManager::THIS; }
    Kit::View::MenuReference& menus() { return *Kit::View::MenuReference::THIS; }

    // Opens level n from the map and plays until the board accepts moves.
    void StartLevel(int n) {
        Engine::PlayerPrefs::SetInt("OpenLevel", n);
        Kit::View::GUIUtils::StartGame();
        ASSERT_TRUE(RunUntilState(GameState::Playing))
            << "state " << Tovaro::GameStateName(LevelManager::GetGameStatus());
    }

    // Swipes the first possible move the core finds; false when there is none or the board refused.
    bool SwipeAMove() {
        Kit::View::FieldBoard* board = lm().field();
        if (!board || !lm().game)
            return false;
        auto move = Kit::Rules::FindPossibleMove(lm().game->field.board);
        if (!move)
            return false;
        Kit::View::Square* sq = board->GetSquare(Kit::ColOf(move->a), Kit::RowOf(move->a));
        const int dr = Kit::RowOf(move->b) - Kit::RowOf(move->a);
        const int dc = Kit::ColOf(move->b) - Kit::ColOf(move->a);
        return sq && sq->item && board->TrySwipe(sq->item, {static_cast<float>(dc), static_cast<float>(-dr)});
    }

    // The trace entries that match a prefix list ("state:", "bus:", "on:"), in order.
    std::vector<std::string> Filter(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const auto& t : trace)
            for (const char* p : prefixes)
                if (t.rfind(p, 0) == 0)
                    out.push_back(t);
        return out;
    }

    Engine::TestApplication app;
    std::filesystem::path data;
    std::vector<std::string> trace;
    std::vector<Engine::EventToken> tokens;
    std::vector<std::pair<Engine::Event<>*, Engine::EventToken>> events_;
};

} // namespace TestSupport
