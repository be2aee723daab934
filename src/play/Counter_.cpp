/*
 * Fills one HUD label from the level controller, the stored preferences and the wallet. Start, and
 * each later enabling, runs Inicialize, which starts a refresh every half second; Refresh writes
 * what TextForKind returns for the object's name. "Limit" and "TargetUIText" labels are also
 * updated every frame. The "Limit" label additionally takes the seconds off a time level, so it
 * drives play as well as showing it. The methods share _thisLevelData, which is renewed from the
 * controller whenever that has level data.
 */
#include "src/play/Counter_.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Procedural.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kit/CandyArt.h"
#include "kit/InitScript.h"
#include "kit/KitParts.h"
#include "kit/core/Game.h"
#include "kit/core/LevelData.h"
#include "src/localization/LanguageManager.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayPrefKeys.h"
#include "src/wallet/ZarleData.h"
#include "src/widgets/Outline.h"

#include <algorithm>
#include <cmath>

namespace Tovaro {

namespace {

const Engine::Color timeOutline{0.5803922f, 0.2392157f, 0.3725490f, 1};
const Engine::Color lowMoves{1, 0.5176471f, 0.8705882f, 1};

int CurrentLimit() {
    if (LevelManager* manager = LevelManager::THIS)
        return manager->Limit();
    return 0;
}

// Only the first goal decides the wording, even when the level has several. A level without fields
// or goals gives an empty text.
std::string FailedDescription(const Kit::LevelData& level) {
    if (level.fields.empty())
        return "";
    const auto& targets = level.GetField().targets;
    if (targets.empty())
        return "";
    switch (targets.front().type) {
    case Kit::TargetKind::SCORE:
        return "You did not reach " + std::to_string(level.star1) + " points";
    case Kit::TargetKind::COLLECT:
        return "You did not collect all the candies";
    case Kit::TargetKind::BLOCKS:
        return "You did not clear all the blocks";
    case Kit::TargetKind::INGREDIENTS:
        return "You did not bring all the ingredients down";
    }
    return "";
}

} // namespace

// The pointer is borrowed from a shared_ptr held here or by the controller. Don't keep it across
// Refresh or CountdownTick, which may replace the cached level data.
Kit::LevelData* Counter_::ThisLevelData() const {
    if (_thisLevelData)
        return _thisLevelData.get();
    if (LevelManager* manager = LevelManager::THIS)
        return manager->levelData.get();
    return nullptr;
}

void Counter_::Awake() {
    if (sceneObject()->name == "TargetUIText") {
        if (Engine::SceneObject* parent = sceneObject()->GetParent()) {
            _targetGui = parent;
            // The goal's icon is taken to be the first image found under the parent that does not
            // sit on this label itself. Its sprite later tells which goal the label counts.
            for (Engine::Image* image : parent->GetComponentsInChildren<Engine::Image>(true))
                if (image->sceneObject() != sceneObject()) {
                    _image = image;
                    break;
                }
        }
    }
    txt = GetComponent<Engine::Text>();
}

void Counter_::Start() {
    Inicialize();
    // Set only after the first Inicialize, so an OnEnable that comes before Start does nothing and
    // the routines are not started twice.
    isInicialized = true;
}

void Counter_::OnEnable() {
    if (isInicialized)
        Inicialize();
}

void Counter_::Inicialize() {
    if (LevelManager* manager = LevelManager::THIS)
        _thisLevelData = manager->levelData;
    lastTime = 0;
    alert = false;
    StartRoutine(RefreshRoutine());
    const std::string& name = sceneObject()->name;
    if (name == "Limit")
        StartRoutine(Countdown());
    if (name == "TargetUIText") {
        auto* image = _image.Get();
        // The sprite's name is the key TargetCount compares with each goal's icon, so the scene's
        // image must carry the sprite that TargetIcon gives for that goal.
        _spriteName = image && image->sprite ? image->sprite->name() : "";
        Kit::LevelData* level = ThisLevelData();
        _getTargetObject = level && !level->fields.empty() && !level->GetField().targets.empty();
    }
}

void Counter_::Update() {
    if (sceneObject()->name == "TargetUIText")
        if (auto* t = txt.Get())
            t->text = TargetCount();
}

void Counter_::LateUpdate() {
    if (sceneObject()->name == "Limit" && txt)
        Refresh();
}

Engine::Routine Counter_::RefreshRoutine() {
    while (true) {
        // Looked up again on each pass until found, so a Text added after Awake is still picked
        // up.
        if (!txt)
            txt = GetComponent<Engine::Text>();
        if (txt)
            Refresh();
        co_await Engine::WaitForSeconds(0.5f);
    }
}

void Counter_::Refresh() {
    if (LevelManager* manager = LevelManager::THIS)
        if (manager->levelData)
            _thisLevelData = manager->levelData;
    Engine::Text* t = txt.Get();
    if (!t)
        return;
    t->text = TextForKind();
    if (sceneObject()->name == "Limit")
        if (Kit::LevelData* level = ThisLevelData())
            ApplyLimitColours(*level, CurrentLimit());
}

std::string Counter_::TextForKind() const {
    const std::string& name = sceneObject()->name;
    Engine::Text* t = txt.Get();
    // The label's present text is the fallback wherever the controller or level data is needed but
    // absent, so the label keeps what it shows instead of going blank.
    std::string own = t ? t->text : "";
    Kit::LevelData* level = ThisLevelData();
    LevelManager* manager = LevelManager::THIS;
    const int openLevel = Engine::PlayerPrefs::GetInt(PlayPrefKeys::OpenLevel);
    if (name == "Score")
        return std::to_string(LevelManager::Score);
    if (name == "BestScore")
        return "Best score:" +
               std::to_string(Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelScore(openLevel), 0));
    if (name == "Limit") {
        if (!level)
            return own;
        const int limit = CurrentLimit();
        // The clock may pass zero during a cascade until the check runs; never show a negative time.
        return level->limitType == Kit::LimitType::TIME ? MinutesSeconds(std::max(0, limit))
                                                        : std::to_string(std::max(0, limit));
    }
    if (name == "Lifes")
        return Kit::View::InitScript::Instance ? std::to_string(Kit::View::InitScript::Instance->Lifes())
                                               : "";
    if (name == "FailedCount") {
        if (!level || !manager)
            return own;
        return "+" + std::to_string(manager->continuation.ExtraLimit(level->limitType));
    }
    if (name == "FailedPrice")
        return manager ? std::to_string(manager->FailedCost) : own;
    if (name == "FailedDescription")
        return level ? FailedDescription(*level) : own;
    if (name == "Gems")
        return std::to_string(Data::ZarleData::ZarlePoints());
    if (name == "TargetScore")
        return level ? std::to_string(level->star1) : own;
    if (name == "Level") {
        // The key's presence alone selects the waiting text; its value is not read.
        if (Engine::PlayerPrefs::HasKey(PlayPrefKeys::WaitMode))
            return Localization::LanguageManager::GetStringId(idWaitMode);
        return Localization::LanguageManager::GetStringId(idTextLevel) + " " + std::to_string(openLevel);
    }
    if (name == "TargetUIText")
        return TargetCount();
    return own;
}

// Minutes are not carried into hours. For 125, floor(125 / 60) gives 2 and 125 - 120 leaves 5,
// shown as 02:05. A negative limit would split badly (-5 gives minute -1 and second 55), which is
// why TextForKind clamps it to 0 first.
std::string Counter_::MinutesSeconds(int limit) {
    const int minutes = static_cast<int>(std::floor(limit / 60.0));
    const int seconds = static_cast<int>(std::floor(limit - 60.0 * minutes));
    return Engine::FormatText("{0:00}:{1:00}", {minutes, seconds});
}

// Refresh calls this only after finding the Text, so t is used without a check. The outline is
// optional.
void Counter_::ApplyLimitColours(const Kit::LevelData& level, int limit) {
    Engine::Text* t = txt.Get();
    Outline* outline = GetComponent<Outline>();
    if (level.limitType == Kit::LimitType::TIME) {
        transform().localScale = {0.68f, 0.68f, 0.68f};
        t->fontSize = 80;
        if (limit > 5 || LevelManager::GetGameStatus() != GameState::Playing) {
            t->color = Engine::Color::White();
            if (outline)
                outline->effectColor = timeOutline;
        } else {
            const float now = static_cast<float>(Engine::Time::time());
            // This runs every frame during the last five seconds, so lastTime spaces the sound
            // out: played at 100 s, it cannot play again until the clock has passed 105 s.
            if (now > lastTime + 5) {
                lastTime = now;
                if (auto* sound = Kit::View::SoundBase::Instance)
                    sound->PlayOneShot(timeOutSound);
            }
        }
        return;
    }
    transform().localScale = {1, 1, 1};
    // The warning look covers 5 moves or fewer, and alert stays true for as long as it applies.
    if (limit < 6) {
        t->color = lowMoves;
        if (outline)
            outline->effectColor = Engine::Color::White();
        alert = true;
    } else {
        t->color = Engine::Color::White();
        alert = false;
    }
}

// Ticks before it waits, so the first tick comes without a second's delay.
Engine::Routine Counter_::Countdown() {
    while (CountdownTick())
        co_await Engine::WaitForSeconds(1);
}

// Time is taken only from a time level that is being played; in other states the tick changes
// nothing but the routine lives on, ready for play to resume.
bool Counter_::CountdownTick() {
    LevelManager* manager = LevelManager::THIS;
    if (manager && manager->levelData)
        _thisLevelData = manager->levelData;
    Kit::LevelData* level = ThisLevelData();
    if (manager && level && LevelManager::GetGameStatus() == GameState::Playing &&
        level->limitType == Kit::LimitType::TIME) {
        manager->SetLimit(manager->Limit() - 1);
        // While dragging is blocked the win or lose check is put off to a later tick, though the
        // seconds keep falling. A limit of 1 can so reach -1 before the level is judged.
        if (!manager->DragBlocked())
            manager->CheckWinLose();
    }
    return LevelManager::GetGameStatus() != GameState::Map;
}

std::shared_ptr<Engine::Sprite> Counter_::TargetIcon(const Kit::TargetGoal& goal) {
    switch (goal.type) {
    case Kit::TargetKind::COLLECT:
        return Kit::View::CandyArt::CandySprite(goal.color);
    case Kit::TargetKind::BLOCKS:
        return Kit::View::CandyArt::BlockSprite();
    case Kit::TargetKind::SCORE:
        return Engine::Procedural::Star(96);
    case Kit::TargetKind::INGREDIENTS:
        return Kit::View::CandyArt::ItemSprite(Kit::ItemsTypes::INGREDIENT, 0, 96);
    }
    return nullptr;
}

std::string Counter_::TargetSpriteName(const Kit::TargetGoal& goal) {
    const auto sprite = TargetIcon(goal);
    return sprite ? sprite->name() : "";
}

// Finds this label's goal by its icon; the first goal whose sprite name matches wins. With a game
// running it shows what remains, never below 0, and before that the goal's full count.
std::string Counter_::TargetCount() const {
    Kit::LevelData* level = ThisLevelData();
    if (!level || level->fields.empty() || level->GetField().targets.empty())
        return "";
    LevelManager* manager = LevelManager::THIS;
    for (const Kit::TargetGoal& goal : level->GetField().targets) {
        if (TargetSpriteName(goal) != _spriteName)
            continue;
        if (manager && manager->game)
            return std::to_string(std::max(0, manager->game->Remaining(goal)));
        return std::to_string(goal.count);
    }
    return "";
}

} // namespace Tovaro
