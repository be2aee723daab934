// Labels are rewritten only when their text changes, so a still board costs no layout.
#include "src/play/GameHud.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/core/Game.h"
#include "kit/core/LevelData.h"
#include "src/localization/LookTexts.h"
#include "src/play/Counter_.h"
#include "src/play/LevelManager.h"

#include <algorithm>
#include <string>

namespace Tovaro {

namespace {

void Set(Engine::Text* label, const std::string& text) {
    if (label && label->text != text)
        label->text = text;
}

// Room for an icon and a five-digit count per goal; the row stands centred in the bar.
constexpr float kTargetWidth = 150, kIconSize = 40;
const Engine::Color kCount{1.0f, 0.97f, 0.92f, 1};

} // namespace

void GameHud::LateUpdate() {
    LevelManager* lm = LevelManager::THIS;
    if (!lm)
        return;
    Set(stateLabel, GameStateName(LevelManager::GetGameStatus()));
    if (!lm->levelData)
        return;
    Set(levelLabel,
        Localization::Text(Localization::LookTexts::Level) + " " + std::to_string(lm->currentLevel));
    const bool time = lm->levelData->limitType == Kit::LimitType::TIME;
    Set(limitCaption,
        time ? "" : Localization::CountWord(Localization::LookTexts::Moves, std::max(0, lm->Limit())));
    Set(scoreLabel, std::to_string(LevelManager::Score));
    if (lm->game && lm->game->GetField().targets != shownGoals)
        ShowTargets(lm->game->GetField().targets);
}

void GameHud::ShowTargets(const std::vector<Kit::TargetGoal>& goals) {
    shownGoals = goals;
    Engine::SceneObject* row = targetRow.Get();
    if (!row)
        return;
    for (size_t i = 0; i < row->ChildCount(); ++i)
        Engine::Destroy(row->GetChild(i));
    const float count = static_cast<float>(goals.size());
    for (size_t i = 0; i < goals.size(); ++i) {
        Engine::SceneObject* target = Engine::UiFactory::CreateRect(row, "Target" + std::to_string(i + 1));
        target->GetComponent<Engine::RectTransform>()->Place(
            {0.5f, 0.5f}, {(static_cast<float>(i) - (count - 1) / 2) * kTargetWidth, 0},
            {kTargetWidth, kIconSize});
        // The icon first: the count label finds it on its parent when it wakes.
        Engine::SceneObject* icon = Engine::UiFactory::CreateRect(target, "Icon");
        icon->GetComponent<Engine::RectTransform>()->Place({0, 0.5f}, {0, 0}, {kIconSize, kIconSize});
        auto* image = icon->AddComponent<Engine::Image>();
        image->sprite = Counter_::TargetIcon(goals[i]);
        image->preserveAspect = true;
        image->raycastTarget = false;
        Engine::Text* label = Engine::UiFactory::CreateText(target, "TargetUIText", "", 28, kCount);
        label->alignment = Engine::TextAlignment::MiddleLeft;
        label->GetComponent<Engine::RectTransform>()->Place({0, 0.5f}, {kIconSize + 8, 0}, {100, kIconSize});
        label->sceneObject()->AddComponent<Counter_>();
    }
}

} // namespace Tovaro
