// A frame of level play (9x9 board mid-cascade, HUD and menus composed) updated and drawn off screen, the
// same with a special going off every few frames (its beam or blast, pops with their particles, score
// pop-ups), and a whole level played by the greedy bot through the controller on the virtual clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/present/Presenter.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "kit/BoardEffects.h"
#include "kit/FieldBoard.h"
#include "kit/Menus.h"
#include "kit/core/Game.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameScene.h"

namespace {

using Tovaro::GameState;
using Tovaro::LevelManager;

// Writes a data folder with a single level and returns its root. The folder name carries the
// limit, so the 200-move and 25-move benchmarks keep separate files, and a later run with the same
// limit overwrites its own.
std::filesystem::path DataWithLevel(int limit) {
    const auto root = std::filesystem::temp_directory_path() / ("tovaro-bench-game-" + std::to_string(limit));
    std::filesystem::create_directories(root / "Levels");
    std::string grid;
    for (int r = 0; r < 9; ++r)
        grid += std::string(r ? ", " : "") + "\". . . . . . . . .\"";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the caller reads it.
    std::ofstream(root / "Levels" / "Level_1.json")
        << R"({"limitType": "MOVES", "limit": )" << limit
        << R"(, "colorLimit": 5, "star1": 3000, "star2": 6000, "star3": 9000, "fields": [{"maxRows": 9, "maxCols": 9, "grid": [)"
        << grid << R"(], "targets": [{"type": "COLLECT", "color": "r", "count": 40}]}]})";
    return root;
}

struct Session {
    // Members are destroyed in reverse order: the presenter goes first, as it was built on the
    // other two. Keep this order.
    std::unique_ptr<Engine::SdlRenderDevice> device;
    std::unique_ptr<Engine::TestApplication> app;
    std::unique_ptr<Engine::Presenter> presenter;

    Session(int limit, bool draw) {
        Engine::Log::SetConsole(std::getenv("BENCH_LOG") != nullptr);
        Engine::Resources::SetRoot(DataWithLevel(limit));
        Engine::PlayerPrefs::UseMemory();
        // A fixed seed, set before the application exists, gives runs the same random sequence and
        // so comparable timings.
        Engine::Random::InitState(7);
        app = std::make_unique<Engine::TestApplication>();
        if (draw) {
            Engine::SdlRenderOptions o;
            o.width = 720;
            o.height = 1280;
            device = Engine::SdlRenderDevice::Create(o);
            presenter = std::make_unique<Engine::Presenter>(*app, *device);
        } else {
            // With no device or presenter, the camera still needs a screen size for its layout.
            Engine::Camera::SetScreenSize(720, 1280);
        }
        app->Scenes().AddScene("Game", [](Engine::Scene& s) { Tovaro::ComposeGameScene(s); });
        app->Scenes().LoadScene("Game");
        app->Step(1.0f / 60);
        Engine::PlayerPrefs::SetInt("OpenLevel", 1);
        Kit::View::GUIUtils::StartGame();
        // Waits at most 600 frames, ten seconds of game time. The loop can end without reaching
        // Playing, which is why the drawing benchmarks check the status first.
        for (int i = 0; i < 600 && LevelManager::GetGameStatus() != GameState::Playing; ++i) {
            // Level 1 opens with the tutorial hand; the benchmark plays on without it.
            if (LevelManager::GetGameStatus() == GameState::Tutorial)
                LevelManager::THIS->TutorialEnded();
            app->Step(1.0f / 60);
        }
    }
    // Undoes the global resource root set by the constructor, before the members are destroyed.
    ~Session() { Engine::Resources::SetRoot({}); }
};

// One iteration is one frame of 1/60 s, and its time includes the bot's choice of a move on frames
// where the board is free.
void BM_LevelPlayFrame(benchmark::State& state) {
    Session s(200, true);
    if (LevelManager::GetGameStatus() != GameState::Playing || !s.device) {
        state.SkipWithError((std::string("the level did not start: ") +
                             Tovaro::GameStateName(LevelManager::GetGameStatus()) +
                             (s.device ? "" : ", no off-screen device"))
                                .c_str());
        return;
    }
    LevelManager& lm = *LevelManager::THIS;
    int moves = 0;
    for (auto _ : state) {
        // Keep the board cascading: a new swipe as soon as the last turn ended.
        if (!lm.findMatchesStarted && !lm.DragBlocked() && lm.PlayBotMove())
            ++moves;
        s.app->Step(1.0f / 60);
    }
    state.counters["moves"] = moves;
    // Taken from the last frame drawn, not averaged over the run.
    state.counters["sprites"] = static_cast<double>(s.presenter->lastStats().sprites);
}
BENCHMARK(BM_LevelPlayFrame)->Unit(benchmark::kMillisecond);

void BM_EffectHeavyFrame(benchmark::State& state) {
    Session s(200, true);
    if (LevelManager::GetGameStatus() != GameState::Playing || !s.device) {
        state.SkipWithError("the level did not start or there is no off-screen device");
        return;
    }
    LevelManager& lm = *LevelManager::THIS;
    int frame = 0, fired = 0, peakEffects = 0;
    static constexpr Kit::ItemsTypes kSpecials[] = {
        Kit::ItemsTypes::HORIZONTAL_STRIPED, Kit::ItemsTypes::PACKAGE, Kit::ItemsTypes::VERTICAL_STRIPED,
        Kit::ItemsTypes::SPIRAL};
    for (auto _ : state) {
        // Every 12 frames, when the board is still, a special in the middle goes off through the cascade.
        Kit::View::FieldBoard* board = lm.field();
        // The frame count comes first in the condition so that it advances on each frame. If a
        // twelfth frame finds the board busy, the next try comes twelve frames later.
        if (++frame % 12 == 0 && board && lm.game && !lm.findMatchesStarted && !lm.DragBlocked() &&
            !board->FallingItemsExist()) {
            // Walks through columns 2 to 6 of row 4. An empty or colourless cell leaves fired
            // unchanged, so the same cell is tried again next time.
            Kit::Item& it = lm.game->field.board.ItemAt(Kit::CellOf(4, 2 + fired % 5));
            if (it.present && it.color >= 0) {
                // Four kinds and five columns give 20 different shots before a pair of kind and
                // column repeats.
                it.currentType = kSpecials[fired % 4];
                it.destroyNext = true;
                ++fired;
                // The item is only marked above; this call starts the cascade that sets it off.
                lm.FindMatches();
            }
        }
        s.app->Step(1.0f / 60);
        if (board && board->Effects())
            peakEffects = std::max(peakEffects, board->Effects()->Alive());
    }
    state.counters["specials"] = fired;
    state.counters["peak_effects"] = peakEffects;
    state.counters["sprites"] = static_cast<double>(s.presenter->lastStats().sprites);
    state.counters["particles"] = static_cast<double>(s.presenter->lastStats().particles);
}
BENCHMARK(BM_EffectHeavyFrame)->Unit(benchmark::kMillisecond);

// Each iteration plays a new session to its end. The benchmark's own time includes building that
// session, while wallSeconds starts after it and covers play alone.
void BM_GreedyLevelOnVirtualClock(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    int won = 0, levels = 0;
    for (auto _ : state) {
        Session s(25, false);
        const auto start = std::chrono::steady_clock::now();
        const double t0 = s.app->clock().time();
        LevelManager::THIS->AutoPlay();
        // Stops a level that does not finish after 36000 frames, 600 seconds of game time; it then
        // counts as played but not won.
        for (int i = 0; i < 60 * 600; ++i) {
            const GameState g = LevelManager::GetGameStatus();
            // PreFailed ends the run as well, so a lost level does not go on stepping to the
            // limit.
            if (g == GameState::Win || g == GameState::PreFailed || g == GameState::GameOver)
                break;
            s.app->Step(1.0f / 60);
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += s.app->clock().time() - t0;
        won += LevelManager::GetGameStatus() == GameState::Win ? 1 : 0;
        ++levels;
    }
    // Game time over real time: 120 game seconds played in half a second give 240.
    state.counters["game_s_per_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s_per_level"] = levels ? gameSeconds / levels : 0;
    state.counters["won"] = won;
}
// Whole levels are slow, so the count is fixed at three, and "won" is at most 3.
BENCHMARK(BM_GreedyLevelOnVirtualClock)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
