#include "src/record/HeadlessReplay.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/present/Presenter.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Camera.h"
#include "engine/time/Clock.h"
#include "kit/FieldBoard.h"
#include "kit/core/Game.h"
#include "src/play/GameState.h"
#include "src/play/LevelManager.h"
#include "src/record/Record.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// A swipe goes in this many moves, one pointer event a frame, so the game sees every phase of it.
constexpr int kSwipeSteps = 5;
// Frames after a touch before the next freeze is watched for: menus open, swaps start.
constexpr int kSettleFrames = 10;

Engine::Vector2 ToScreen(const MyVector2& world) {
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera)
        return {world.x, world.y};
    const Engine::Vector3 s = camera->WorldToScreenPoint(Engine::Vector3(world.x, world.y, 0));
    return {s.x, s.y};
}

// What still moves on the board, or nothing when it is still (or no board is in play): a touch then meets
// what the player met.
const char* BoardMoving() {
    Tovaro::LevelManager* lm = Tovaro::LevelManager::THIS;
    if (!lm || !(lm->IsPlaying() || lm->InTutorial()))
        return nullptr;
    if (lm->CascadeRunning())
        return "a cascade";
    if (lm->DragBlocked())
        return "a swap (drags are blocked)";
    Kit::View::FieldBoard* board = lm->field();
    if (board && board->FallingItemsExist())
        return "falling candies";
    if (board && board->DestroyingItemsExist())
        return "candies being destroyed";
    return nullptr;
}

Record* Recorder() {
    Record* r = Record::instance.Get();
    return r && r->type == Record::Type::Simulate ? r : nullptr;
}

std::string StateNow() {
    if (Record* r = Record::instance.Get())
        return r->GetEvent();
    return Tovaro::GameStateName(Tovaro::LevelManager::GetGameStatus());
}

} // namespace

HeadlessReplay::HeadlessReplay(Engine::Presenter& p, std::string out, std::string name)
    : presenter(p), outDir(std::move(out)), recordName(std::move(name)) {
    presenter.AddInputSource([this] { Tick(); });
    presenter.AddAfterRender([this](Engine::RenderDevice&) { AfterRender(); });
}

void HeadlessReplay::Fail(const std::string& reason) {
    if (finished)
        return;
    failure = reason;
    Engine::Log::Error("Replay failed: " + reason);
    Finish();
}

void HeadlessReplay::Finish() {
    finished = true;
    if (!WriteReport())
        Engine::Log::Error("Replay: " + (std::filesystem::path(outDir) / "replay.json").string() +
                           " could not be written");
}

bool HeadlessReplay::WriteReport() const {
    nlohmann::json report{{"record", recordName},
                          {"passed", finished && failure.empty()},
                          {"touches", touches},
                          {"levels", levels}};
    if (!failure.empty())
        report["failure"] = failure;
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    return Engine::AtomicFile::Write((std::filesystem::path(outDir) / "replay.json").string(),
                                     std::string_view(report.dump(2) + "\n"))
        .Ok();
}

void HeadlessReplay::WatchLevelEnd() {
    // Each level attempt that ends is one entry: the seed its board was made from, its score and result.
    const std::string state = Tovaro::GameStateName(Tovaro::LevelManager::GetGameStatus());
    if (state == lastState)
        return;
    lastState = state;
    Tovaro::LevelManager* lm = Tovaro::LevelManager::THIS;
    if (!lm || (state != "Win" && state != "GameOver"))
        return;
    nlohmann::json level{{"level", lm->currentLevel},
                         {"result", state == "Win" ? "won" : "failed"},
                         {"score", Tovaro::LevelManager::Score}};
    if (lm->game)
        level["seed"] = lm->game->Seed();
    level["after_touch"] = touches.size();
    levels.push_back(level);
}

void HeadlessReplay::Tick() {
    if (finished)
        return;
    WatchLevelEnd();
    const double now = Engine::Time::unscaledTime();
    Record* recorder = Recorder();
    if (!recorder) {
        if (now - progressAt > kStateTimeoutSeconds)
            Fail("the recorder's replay never started (is the game scene open?)");
        return;
    }
    if (shotPending)
        return; // the frozen frame is saved after it renders
    if (recorder->waitForClick) {
        shotOf = recorder->replayAt;
        shotPending = true;
        return;
    }
    switch (phase) {
    case Phase::Waiting: {
        const auto& recorded = recorder->events.eventos;
        if (performed < announced) {
            const char* moving =
                Engine::Time::timeScale() == 0 ? "nothing: the game is still frozen" : BoardMoving();
            if (!moving) {
                StartTouch(*recorder);
                return;
            }
            if (now - progressAt > kStateTimeoutSeconds)
                Fail("touch " + std::to_string(performed + 1) +
                     ": the board did not come to rest (still moving: " + moving + ")");
            return;
        }
        if (recorder->replayEnded) {
            Engine::Log::Info("Replay: all " + std::to_string(performed) + " touches performed");
            Finish();
            return;
        }
        if (now - progressAt > kStateTimeoutSeconds) {
            const std::size_t at = recorder->replayAt;
            const std::string state = at < recorded.size() ? recorded[at].state : "";
            touches.push_back({{"index", at},
                               {"recorded_state", state},
                               {"state_reached", StateNow()},
                               {"performed", false}});
            Fail("touch " + std::to_string(at + 1) + " was recorded in the state '" + state +
                 "', which did not come back within " +
                 std::to_string(static_cast<int>(kStateTimeoutSeconds)) + " s; the game is in '" +
                 StateNow() + "'");
        }
        return;
    }
    case Phase::Perform:
        if (pathAt < path.size()) {
            Engine::Input::Push(
                {pathAt == 0 ? Engine::InputEvent::Type::PointerDown : Engine::InputEvent::Type::PointerMove,
                 path[pathAt]});
            ++pathAt;
            return;
        }
        Engine::Input::Push({Engine::InputEvent::Type::PointerUp, path.back()});
        framesLeft = kSettleFrames;
        phase = Phase::Settle;
        return;
    case Phase::Settle:
        if (--framesLeft <= 0) {
            ++performed;
            progressAt = now;
            phase = Phase::Waiting;
        }
        return;
    }
}

void HeadlessReplay::StartTouch(Record& recorder) {
    const ClickEvent& e = recorder.events.eventos[performed];
    const Engine::Vector2 a = ToScreen(e.startPoint);
    Engine::Vector2 b = ToScreen(e.endPoint);
    // An end off the screen was read through a camera that moved at the release (the button that opens a
    // level moves it in the same frame): the finger was lifted where it went down.
    const bool endOffScreen = b.x < 0 || b.y < 0 || b.x > static_cast<float>(Engine::Camera::screenWidth()) ||
                              b.y > static_cast<float>(Engine::Camera::screenHeight());
    if (endOffScreen)
        b = a;
    const bool tap = endOffScreen || (e.startPoint.x == e.endPoint.x && e.startPoint.y == e.endPoint.y);
    path.clear();
    for (int i = 0; i <= (tap ? 0 : kSwipeSteps); ++i)
        path.push_back(a + (b - a) * (static_cast<float>(i) / kSwipeSteps));
    pathAt = 0;
    touches.push_back({{"index", performed},
                       {"recorded_state", e.state},
                       {"state_reached", StateNow()},
                       {"performed", true},
                       {"kind", tap ? "tap" : "swipe"},
                       {"screen_start", {a.x, a.y}},
                       {"screen_end", {b.x, b.y}},
                       {"screenshot", "touch-" + std::to_string(performed + 1) + ".png"}});
    phase = Phase::Perform;
}

void HeadlessReplay::AfterRender() {
    if (finished || !shotPending)
        return;
    shotPending = false;
    // The frozen frame: the red pointer at the end of the touch about to be performed.
    const std::string file =
        (std::filesystem::path(outDir) / ("touch-" + std::to_string(shotOf + 1) + ".png")).string();
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (!presenter.device().SavePng(file))
        Engine::Log::Error("Replay: could not write the screenshot " + file);
    // What the inspector's release does, without a tap that the game would also take as a touch on
    // whatever lies under it.
    if (Record* recorder = Recorder()) {
        recorder->waitForClick = false;
        announced = std::max(announced, shotOf + 1);
    }
    progressAt = Engine::Time::unscaledTime();
}
