/*
 * Builds the earning parts of a game scene in code. ComposeEarning() adds the points listener,
 * fills in the win menu, has ComposeWaitMode() build the end-of-map modal and signs, and then puts
 * the points label on a canvas of its own. The map must already be in the scene with its buttons,
 * because the wait mode takes its level numbers from them. Parts that other components need are
 * handed over as fields and callbacks.
 */
#include "src/game/EarningScene.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/game/AnimationEventManager.h"
#include "src/game/Counter_.h"
#include "src/game/LastLevel.h"
#include "src/game/LevelInfo.h"
#include "src/game/MapScreen.h"
#include "src/game/NoMoreLevels.h"
#include "engine/ui/Button.h"
#include "src/game/Outline.h"
#include "src/game/WinPointsHandler.h"

#include <algorithm>

namespace Tovaro {

namespace {

// Looks for a child of that name first, so a label the menu already has keeps its own text, size
// and place, and the arguments matter only when one is created.
Engine::Text* MenuLabel(Engine::SceneObject* image, const char* name, const char* text, int size, float y) {
    if (Engine::SceneObject* existing = image->Find(name))
        return existing->GetComponent<Engine::Text>();
    auto* label = Engine::UiFactory::CreateText(image, name, text, size, Engine::Color{0.85f, 0.25f, 0.55f, 1});
    if (auto* rect = label->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, y}, {560, 56});
    return label;
}

// Gives the map under the first root that has one, or an empty reference, which the callers test
// through Get().
Engine::Ref<MapScreen> FindMap(Engine::Scene& scene) {
    for (Engine::SceneObject* root : scene.GetRootObjects())
        if (auto* map = root->GetComponentInChildren<MapScreen>(true))
            return map;
    return nullptr;
}

// The no-more-levels modal, the stop sign and the last-level sign over the map.
void ComposeWaitMode(Engine::Scene& scene) {
    Engine::Ref<MapScreen> map = FindMap(scene);
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "WaitMode");
    canvas->sortingOrder = 12;
    Engine::SceneObject* root = canvas->sceneObject();
    auto* waitMode = root->AddComponent<NoMoreLevels>();
    // Reads the buttons again at each call, so buttons added later count here, while the sign's
    // own list is filled once at the end of this function. Buttons for levels 3, 7 and 5 give 7;
    // no map or no buttons gives 0.
    waitMode->lastLevelNumber = [map] {
        int last = 0;
        if (auto* m = map.Get())
            for (const auto& b : m->buttons)
                last = std::max(last, b.level);
        return last;
    };

    auto* modal = Engine::UiFactory::CreatePanel(root, "NoMoreLevelModal", Engine::Color{1, 0.97f, 0.92f, 1}, 36);
    modal->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 420});
    auto* message = Engine::UiFactory::CreateText(modal->sceneObject(), "Message",
                                                  "Parabéns! Você venceu todos os níveis.\nJogue níveis sorteados enquanto novos não chegam.",
                                                  30, Engine::Color{0.2f, 0.1f, 0.3f, 1});
    message->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 60}, {540, 200});
    auto* ok = Engine::UiFactory::CreateButton(modal->sceneObject(), "OK", "OK");
    ok->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -130}, {220, 90});
    Engine::Ref<Engine::SceneObject> modalRef = modal->sceneObject();
    // The handler holds references instead of raw pointers and asks each at click time, since the
    // modal or the component may be gone by then. The confirmation runs before the modal is
    // hidden.
    ok->onClick.Add([waitMode = Engine::Ref<NoMoreLevels>(waitMode), modalRef] {
        if (auto* w = waitMode.Get())
            w->OnConfirmClick();
        if (auto* m = modalRef.Get())
            m->SetActive(false);
    });
    // The modal, the stop sign and the last-level sign all start hidden, and NoMoreLevels receives
    // a reference to each.
    modal->sceneObject()->SetActive(false);
    waitMode->noMoreLevelModal = modal->sceneObject();

    auto* stop = Engine::UiFactory::CreateText(root, "StopSign", "Fim do mapa", 30, Engine::Color{1, 0.4f, 0.4f, 1});
    stop->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {-150, 120}, {260, 60});
    stop->sceneObject()->SetActive(false);
    waitMode->stopSign = stop->sceneObject();

    auto* sign = Engine::UiFactory::CreateButton(root, "LastLevel", "Nível sorteado");
    sign->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {150, 120}, {260, 90});
    auto* lastLevel = sign->sceneObject()->AddComponent<LastLevel>();
    lastLevel->openLevel = [](int level) { MapScreen::Choose(level); };
    // An existing AI object and its LevelInfo are reused, so the sign works with the same
    // LevelInfo as other code that finds it there; they are created only when absent.
    Engine::SceneObject* ai = scene.FindObject("AI");
    if (!ai)
        ai = scene.CreateObject("AI");
    auto* info = ai->GetComponent<LevelInfo>();
    if (!info)
        info = ai->AddComponent<LevelInfo>();
    lastLevel->levelInfo = info;
    sign->sceneObject()->SetActive(false);
    waitMode->lastLevel = sign->sceneObject();
    // The sign draws from every level of the map.
    if (auto* m = map.Get())
        for (const auto& b : m->buttons)
            lastLevel->levels.push_back(b.level);
}

} // namespace

// Meant to run once per scene: labels and stars are looked up by name before they are made, but
// the listener, the canvases and the components are added without such a check.
void ComposeEarning(Engine::Scene& scene) {
    scene.CreateObject("EventsListener")->AddComponent<WinPointsHandler>();

    if (Engine::SceneObject* menu = scene.FindByPath("Menus/MenuComplete")) {
        Engine::SceneObject* image = menu->Find("Image");
        if (!image)
            image = Engine::UiFactory::CreateRect(menu, "Image");
        MenuLabel(image, "KeepPlaying", "Keep playing!", 34, -360);
        MenuLabel(image, "LabelZarlePoints", "Pontos Zarle", 30, -345);
        MenuLabel(image, "ScoreZarle", "", 44, -395);
        // The x position is -120 + 60 * i, so stars 1, 2 and 3 stand at -60, 0 and 60, centred in
        // the row. New stars start hidden; a star that already exists is left as it is.
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "Star" + std::to_string(i);
            if (!image->Find(name)) {
                auto* star = Engine::UiFactory::CreatePanel(image, name, Engine::Color{1, 0.8f, 0.2f, 1}, 20);
                if (auto* rect = star->sceneObject()->GetComponent<Engine::RectTransform>())
                    rect->Place({0.5f, 1}, {-120.0f + 60.0f * static_cast<float>(i), -245}, {28, 28});
                star->sceneObject()->SetActive(false);
            }
        }
        // Added last, when the labels and stars already hang under Image, so it can find them from
        // its first moment.
        menu->AddComponent<AnimationEventManager>();
    } else {
        // Without the win menu only the menu parts are skipped; the wait mode and the points label
        // are still built.
        Engine::Log::Error("ComposeEarning: no win menu at Menus/MenuComplete");
    }

    ComposeWaitMode(scene);

    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "PointsHud");
    canvas->sortingOrder = 5;
    auto* gems = Engine::UiFactory::CreateText(canvas->sceneObject(), "Gems", "0", 30, Engine::Color{0.85f, 0.25f, 0.55f, 1});
    if (auto* rect = gems->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, -200}, {300, 50});
    gems->sceneObject()->AddComponent<Outline>();
    gems->sceneObject()->AddComponent<Counter_>();
}

} // namespace Tovaro
