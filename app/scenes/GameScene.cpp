// Registers the scenes built by the game's own composers.
#include "app/scenes/GameScene.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "kit/LocalizeText.h"
#include "kit/Square.h"
#include "sdk/ads/AdOverlay.h"
#include "src/localization/ShownTextCheck.h"
#include "src/play/LevelManager.h"
#include "src/scenes/GameScenes.h"

namespace Tovaro::App {

void GameScene::Register(Engine::SceneManager& scenes, bool devTools, bool replay) {
    RegisterGameScenes(scenes, {.devTools = devTools, .replay = replay});
}

std::optional<Engine::Vector2> GameScene::BoardToWorld(int column, int row) {
    LevelManager* lm = LevelManager::THIS;
    if (!lm)
        return std::nullopt;
    Kit::View::Square* sq = lm->GetSquare(column, row, true);
    if (!sq || sq->IsNone())
        return std::nullopt;
    return sq->transform().Position().ToVector2();
}

bool GameScene::ShownInLanguage(Engine::SceneObject* object, const std::string& text) {
    // The kit's own labels answer to the kit's table, in the same language.
    if (auto* kitLabel = object ? object->GetComponent<Kit::View::LocalizeText>() : nullptr) {
        const std::string own = Kit::View::KitLocalization::GetText(kitLabel->instanceId, "");
        if (!own.empty() && own == text)
            return true;
    }
    // An advert shows the network's creative, which no language file of ours holds.
    if (Sdk::Ads::AdOverlay::IsAdvertContent(object))
        return true;
    // What the player typed into an input is theirs, in no language of ours.
    if (Engine::SceneObject* parent = object ? object->GetParent() : nullptr)
        if (auto* input = parent->GetComponent<Engine::InputField>())
            if (input->textComponent.Get() && input->textComponent.Get()->sceneObject() == object)
                return true;
    return Localization::ShownTextCheck::ForCurrentLanguage().Accepts(text);
}

} // namespace Tovaro::App
