// Loading a level, building its boards, and moving the camera from the map onto the board in play.
#include "src/play/LevelManager.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "kit/FieldBoard.h"
#include "kit/InitScript.h"
#include "kit/KitParts.h"
#include "kit/Menus.h"
#include "kit/core/BoardLayout.h"
#include "kit/core/Game.h"
#include "kit/core/LoadingManager.h"
#include "src/packs/LevelPackLookup.h"
#include "src/play/PlayPrefKeys.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace Tovaro {

using Kit::View::FieldBoard;
using Kit::View::MenuReference;

// Takes a level from its saved number to a board in play. PrepareGame clears the previous play and
// calls LoadLevel, which makes the game and one board object per field; GenerateLevel then places
// the boards and fills them. BoardReady moves the state on once the board in play reports, and
// MoveCameraOntoBoard slides the camera there through AnimateField. When the slide ends, GameStart
// opens the pre-play menu for the first board or goes straight into play for a later one.
void LevelManager::MoveCameraOntoBoard() {
    FieldBoard* board = field();
    if (!board)
        return;
    Engine::Vector3 target = board->GetPosition();
    float size = 5.3f;
    if (orientationGameCameraHandle) {
        const Engine::Vector3 offset = orientationGameCameraHandle->GetCenterOffset();
        target = target + Engine::Vector3{offset.x, offset.y, 0};
        size = orientationGameCameraHandle->GetCameraSize(*board);
    }
    // The slide holds the camera at z 0 as well, so its last step changes no depth.
    target.z = 0;
    AnimateField(target, size);
}

void LevelManager::PrepareGame() {
    SetActivatedBoost(nullptr);
    // A boost left armed by the last level was never used: it stays in stock, and no button stays locked.
    for (BoostIcon* b : InGameBoosts)
        if (b)
            b->UnLockBoost();
    shown.NewPlay();
    // Has to run before LoadLevel, which appends to fieldBoards: an old entry left at index 0
    // would be what field() returns for board 1.
    ClearAllFields();
    transform().localPosition = transform().localPosition + Engine::Vector3{0, -1000, 0};
    // Also destroys the boards still in the list, so it too must come before the new ones are
    // made.
    EnableMap(false);
    LoadLevel();
    // Follows the load because it also writes the zero-based index into the new levelData.
    SetCurrentSubLevel(1);
    // After a failed load there is no level, so the bar and buttons stay as they are and
    // OnEnterGame is not raised.
    if (!levelData)
        return;
    if (auto* bar = Kit::View::ProgressBarScript::Instance)
        bar->InitBar(levelData->star1, levelData->star2, levelData->star3);
    for (BoostIcon* b : InGameBoosts) {
        if (!b)
            continue;
        if (b->type == Kit::BoostType::ExtraMoves)
            b->sceneObject()->SetActive(levelData->limitType == Kit::LimitType::MOVES);
        if (b->type == Kit::BoostType::ExtraTime)
            b->sceneObject()->SetActive(levelData->limitType == Kit::LimitType::TIME);
    }
    OnEnterGame.Invoke();
}

void LevelManager::LoadLevel() {
    int level = Engine::PlayerPrefs::GetInt(PlayPrefKeys::OpenLevel);
    // GetInt gives 0 when nothing is saved, and levels count from 1.
    if (level == 0)
        level = 1;
    currentLevel = level;
    LoadLevel(level);
}

void LevelManager::LoadLevel(int level) {
    levelLoaded = false;
    // A level under test is the built-in one, whatever the pack holds.
    Kit::LevelLoad load = MyAsstesBundle::LevelPackLookup::LoadForPlay(
        level, Engine::PlayerPrefs::GetInt(PlayPrefKeys::OpenLevelTest) > 0);
    if (!load.ok()) {
        std::string text = "Level " + std::to_string(level) + " cannot be played";
        for (const auto& e : load.errors)
            text += "\n" + e.Text();
        if (MenuReference::THIS)
            MenuReference::THIS->ShowError(text);
        else
            Engine::Log::Error(text);
        levelData.reset();
        return;
    }
    levelData = std::make_shared<Kit::LevelData>(std::move(*load.level));
    // On the map only the level's data is wanted, so no game or boards are made.
    if (instanceGameStatus == GameState::Map)
        return;
    const auto seed = static_cast<std::uint64_t>(Engine::Random::Range(1, 1 << 30));
    // The game and its boards read the level it was made from; loading another level for the pre-play menu
    // replaces levelData but leaves that one alive.
    gameLevel = levelData;
    game = std::make_unique<Kit::Game>(*gameLevel, seed);
    for (std::size_t i = 0; i < levelData->fields.size(); ++i) {
        auto* o = Engine::CreateObject("FieldBoard " + std::to_string(i + 1), FieldsParent);
        auto* board = o->AddComponent<FieldBoard>();
        // Points into the level's own vector, so fields must not be resized while the boards live.
        board->fieldData = &levelData->fields[i];
        board->game = game.get();
        board->subLevelIndex = static_cast<int>(i);
        board->squareWidth = squareWidth;
        const auto& f = levelData->fields[i];
        // One empty slot per cell in a flat list: 9 rows of 8 columns give 72.
        board->squares.assign(static_cast<std::size_t>(f.maxRows * f.maxCols), nullptr);
        fieldBoards.push_back(board);
    }
}

void LevelManager::GenerateLevel() {
    std::optional<Engine::Vector3> last;
    int index = 0;
    for (auto& ref : fieldBoards) {
        FieldBoard* board = ref.Get();
        if (!board)
            continue;
        if (FieldsParent)
            board->sceneObject()->SetParent(FieldsParent, false);
        // The index advances only for boards that still exist, so a missing one leaves no gap in
        // the layout.
        const Kit::WorldPoint origin = Kit::BoardLayout::BoardOrigin(index++);
        board->transform().localPosition = {origin.x, origin.y, Kit::BoardLayout::kBoardZ};
        board->CreateField();
        last = board->GetPosition();
    }
    // Puts the camera 10 units to the right of the last board: a board at (20, 3) gives (30, 3,
    // -10). A slide that starts from here therefore has a distance to cover.
    transform().localPosition =
        last ? Engine::Vector3{last->x + 10, last->y, -10} : Engine::Vector3{0, 0, -20};
    SetPreBoosts();
}

void LevelManager::ClearAllFields() {
    if (FieldsParent)
        for (Engine::SceneObject* child : FieldsParent->Children())
            Engine::Destroy(child);
    // Handles boards that hang under another parent; the children of FieldsParent were dealt with
    // above and must not be destroyed twice.
    for (auto& b : fieldBoards)
        if (b && b->sceneObject()->GetParent() != FieldsParent)
            Engine::Destroy(b->sceneObject());
    fieldBoards.clear();
}

void LevelManager::EnableMap(bool enable) {
    Engine::Camera* cam = camera();
    if (cam)
        cam->orthographicSize = 5.3f;
    if (enable) {
        if (auto* map = GetComponent<Kit::View::MapCamera>())
            map->SetPosition({0, transform().localPosition.y});
    } else {
        if (cam)
            cam->orthographicSize = 4;
        if (Kit::View::ServerTime::dateReceived && Kit::View::InitScript::Instance)
            Kit::View::InitScript::Instance->DateOfExit = Kit::View::ServerTime::serverTime;
    }
    if (auto* map = GetComponent<Kit::View::MapCamera>())
        map->SetEnabled(enable);
    if (LevelsMap) {
        // Switching off first makes the activation a real change even when the map was already
        // showing.
        LevelsMap->SetActive(false);
        LevelsMap->SetActive(enable);
    }
    if (Level)
        Level->SetActive(!enable);
    if (!enable)
        transform().localPosition = {0, 0, -10};
    // Happens in both directions. The list keeps its length and its handles read empty, which is
    // why users of fieldBoards test each entry.
    for (auto& b : fieldBoards)
        if (b)
            Engine::Destroy(b->sceneObject());
}

void LevelManager::BoardReady(FieldBoard* board) {
    // With several boards each may report; only the one in play counts, and only during
    // preparation, so a late report cannot pull the state back.
    if (instanceGameStatus == GameState::PrepareGame && board == field())
        SetGameStatus(GameState::WaitForPopup);
}

void LevelManager::AnimateField(Engine::Vector3 target, float size) {
    // A second request during a slide is dropped, since two routines would both move the camera
    // and both call GameStart.
    if (animStarted)
        return;
    animStarted = true;
    StartRoutine(AnimateFieldCor(target, size));
}

Engine::Routine LevelManager::AnimateFieldCor(Engine::Vector3 target, float size) {
    constexpr float speed = 10;
    Engine::Camera* cam = camera();
    const Engine::Vector3 from = transform().localPosition;
    const float distance = Engine::Vector2::Distance(from.ToVector2(), target.ToVector2());
    const float duration = distance / speed;
    const double startTime = Engine::Time::time();
    // Runs until the elapsed time reaches distance / speed. A distance of 10 takes one second; a
    // distance of 0 skips the loop.
    while (static_cast<float>(Engine::Time::time() - startTime) * speed < distance) {
        const float t = static_cast<float>(Engine::Time::time() - startTime);
        const float k = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1;
        // Only x slides; y keeps its value until the target is assigned after the loop. From x 30
        // to 20, k is 0.4 after 0.4 s and x is 26.
        transform().localPosition = {from.x + (target.x - from.x) * k, transform().localPosition.y, 0};
        // Each step closes part of the remaining gap, at most all of it, so a long frame cannot
        // overshoot. The size may still be short at the end, hence the exact assignment below.
        if (cam)
            cam->orthographicSize +=
                (size - cam->orthographicSize) * std::min(1.0f, 5 * Engine::Time::deltaTime());
        co_await Engine::WaitForFixedUpdate{};
    }
    if (cam)
        cam->orthographicSize = size;
    transform().localPosition = target;
    co_await Engine::WaitForSeconds(0.5f);
    // Cleared before GameStart so that a slide requested from there is not dropped.
    animStarted = false;
    GameStart();
}

void LevelManager::GameStart() {
    if (subLevel == 1) {
        MenuReference* menus = MenuReference::THIS;
        if (menus && menus->PrePlay) {
            // The level number is set before the panel is activated, so it is already in place
            // when the panel wakes.
            if (auto* p = menus->PrePlay->GetComponent<Kit::View::PrePlay>())
                p->level = currentLevel;
            menus->PrePlay->SetActive(true);
        } else {
            // Without a menu nobody would close it, so the closing is reported directly and the
            // level still goes on.
            PopupClosed(false);
        }
        return;
    }
    // Raised before the state changes, so its listeners run ahead of those that react to Playing.
    OnSublevelChanged.Invoke();
    SetGameStatus(GameState::Playing);
}

} // namespace Tovaro
