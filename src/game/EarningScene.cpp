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
#include "src/game/Outline.h"
#include "src/game/WinPointsHandler.h"

namespace Tovaro {

namespace {

Engine::Text* MenuLabel(Engine::SceneObject* image, const char* name, const char* text, int size, float y) {
    if (Engine::SceneObject* existing = image->Find(name))
        return existing->GetComponent<Engine::Text>();
    auto* label = Engine::UiFactory::CreateText(image, name, text, size, Engine::Color{0.85f, 0.25f, 0.55f, 1});
    if (auto* rect = label->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, y}, {560, 56});
    return label;
}

} // namespace

void ComposeEarning(Engine::Scene& scene) {
    scene.CreateObject("EventsListener")->AddComponent<WinPointsHandler>();

    if (Engine::SceneObject* menu = scene.FindByPath("Menus/MenuComplete")) {
        Engine::SceneObject* image = menu->Find("Image");
        if (!image)
            image = Engine::UiFactory::CreateRect(menu, "Image");
        MenuLabel(image, "KeepPlaying", "Keep playing!", 34, -360);
        MenuLabel(image, "LabelZarlePoints", "Pontos Zarle", 30, -345);
        MenuLabel(image, "ScoreZarle", "", 44, -395);
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "Star" + std::to_string(i);
            if (!image->Find(name)) {
                auto* star = Engine::UiFactory::CreatePanel(image, name, Engine::Color{1, 0.8f, 0.2f, 1}, 20);
                if (auto* rect = star->sceneObject()->GetComponent<Engine::RectTransform>())
                    rect->Place({0.5f, 1}, {-120.0f + 60.0f * static_cast<float>(i), -245}, {28, 28});
                star->sceneObject()->SetActive(false);
            }
        }
        menu->AddComponent<AnimationEventManager>();
    } else {
        Engine::Log::Error("ComposeEarning: no win menu at Menus/MenuComplete");
    }

    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "PointsHud");
    canvas->sortingOrder = 5;
    auto* gems = Engine::UiFactory::CreateText(canvas->sceneObject(), "Gems", "0", 30, Engine::Color::White());
    if (auto* rect = gems->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, -200}, {300, 50});
    gems->sceneObject()->AddComponent<Outline>();
    gems->sceneObject()->AddComponent<Counter_>();
}

} // namespace Tovaro
