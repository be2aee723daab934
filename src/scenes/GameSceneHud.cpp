// The HUD is hidden on the map; the state label and the score bar sit on objects that stay active there.
#include "src/scenes/GameSceneParts.h"

#include "engine/render/Procedural.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/KitParts.h"
#include "kit/LocalizeText.h"
#include "src/localization/PlayTexts.h"
#include "src/play/GameHud.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayWords.h"
#include "src/scenes/GameSceneWidgets.h"

#include <string>

namespace Tovaro {

namespace GameSceneParts {

using namespace GameSceneWidgets;
using Engine::UiFactory;

namespace {

constexpr float kHudBarHeight = 200;

// The score bar along the bottom edge of the HUD, under the target. Its component sits on an object that is
// active on the map too, so it is awake when the level loads and receives the thresholds while the HUD is
// still hidden.
void BuildProgressBar(Engine::SceneObject* bar, Engine::SceneObject* holder) {
    const float width = 560;
    auto* track = UiFactory::CreatePanel(bar, "ProgressBar", {0.18f, 0.07f, 0.24f, 1}, 9);
    track->raycastTarget = false;
    track->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {0, 12}, {width, 16});
    auto* fill = UiFactory::CreatePanel(track->sceneObject(), "Fill", {1.0f, 0.55f, 0.75f, 1}, 9);
    fill->raycastTarget = false;
    auto* fillRect = fill->sceneObject()->GetComponent<Engine::RectTransform>();
    fillRect->Place({0, 0.5f}, {0, 0}, {0, 16});
    auto* progress = holder->AddComponent<Kit::View::ProgressBarScript>();
    progress->fill = fillRect;
    progress->width = width;
    progress->currentScore = [] { return LevelManager::Score; };
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject* mark =
            UiFactory::CreateRect(track->sceneObject(), "Star" + std::to_string(i + 1));
        auto* rt = mark->GetComponent<Engine::RectTransform>();
        rt->Place({0, 0.5f}, {0, 0}, {28, 28});
        rt->pivot = {0.5f, 0.5f};
        auto* img = mark->AddComponent<Engine::Image>();
        img->sprite = Engine::Procedural::Star(64);
        img->raycastTarget = false;
        progress->starMarks[i] = img;
    }
}

} // namespace

void BuildHud(Engine::Scene& scene, LevelManager& lm) {
    Engine::SceneObject* hud = scene.CreateObject("Canvas", lm.Level);
    MakeCanvas(hud, 1);
    auto* bar = UiFactory::CreatePanel(hud, "Bar", {0.35f, 0.16f, 0.45f, 0.92f}, 28);
    bar->raycastTarget = false;
    bar->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -20},
                                                                     {680, kHudBarHeight});
    auto* h = hud->AddComponent<GameHud>();
    Engine::SceneObject* b = bar->sceneObject();
    // The level's one moves or time counter ("Limit", composed with the earning parts) stands in the middle
    // of the bar's top row; the word under it agrees with its number.
    h->levelLabel = Label(b, "Level", "", 30, kCream, {0, 1}, {30, -30}, {200, 44});
    h->levelLabel->alignment = Engine::TextAlignment::MiddleLeft;
    h->limitCaption = Label(b, "LimitCaption", "", 24, {1, 0.9f, 0.4f, 1}, {0.5f, 1}, {0, -88}, {240, 30});
    h->scoreLabel = Label(b, "Score", "", 30, kCream, {1, 1}, {-30, -30}, {200, 44});
    h->scoreLabel->alignment = Engine::TextAlignment::MiddleRight;
    h->targetLabel = Label(b, "Target", "", 28, kCream, {0.5f, 0}, {0, 36}, {640, 40});
    // The state's name for scripts, on a canvas that stays active on the map as well.
    Engine::SceneObject* status = scene.CreateObject("Status");
    MakeCanvas(status, 30);
    auto* statusHud = status->AddComponent<GameHud>();
    statusHud->stateLabel = Label(status, "State", "", 1, {}, {0, 0}, {0, 0}, {1, 1});
    // Read by scripts, never drawn: the factory takes a clear colour for its default one.
    statusHud->stateLabel->color = Engine::Color::Clear();
    BuildProgressBar(b, status);
    for (Engine::SceneObject* word : lm.gratzWords) {
        MakeCanvas(word, 5);
        Label(word, "Text", PlayWords::PraiseWord(word->name), 84, kPink, {0.5f, 0.5f}, {0, 120}, {600, 120});
    }
    MakeCanvas(lm.NoMoreMatches, 5);
    Label(lm.NoMoreMatches, "Text", Localization::Text(Localization::PlayTexts::Shuffling), 56, kCream,
          {0.5f, 0.5f}, {0, 0}, {640, 200});
    MakeCanvas(lm.CompleteWord, 5);
    Label(lm.CompleteWord, "Text", "Target reached!", 64, kCream, {0.5f, 0.5f}, {0, 0}, {640, 120})
        ->sceneObject()
        ->AddComponent<Kit::View::LocalizeText>()
        ->instanceId = "complete.word";
    MakeCanvas(lm.FailedWord, 5);
    Label(lm.FailedWord, "Text", Localization::Text(Localization::PlayTexts::OutOfMoves), 64, kCream,
          {0.5f, 0.5f}, {0, 0}, {640, 120});
}

} // namespace GameSceneParts

} // namespace Tovaro
