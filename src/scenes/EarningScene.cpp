#include "src/scenes/EarningScene.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "kit/DailyReward.h"
#include "src/earning/AnimationEventManager.h"
#include "src/earning/WinPointsHandler.h"
#include "src/map/DailyRewardOnMap.h"
#include "src/map/LastLevel.h"
#include "src/map/LevelInfo.h"
#include "src/map/MapScreen.h"
#include "src/map/NoMoreLevels.h"
#include "src/play/Counter_.h"
#include "src/sync/PointsOutboxService.h"
#include "src/wallet/PendingPointsMark.h"
#include "src/widgets/Outline.h"

#include <algorithm>

namespace Tovaro {

namespace {

Engine::Text* MenuLabel(Engine::SceneObject* image, const char* name, const char* text, int size, float y) {
    if (Engine::SceneObject* existing = image->Find(name))
        return existing->GetComponent<Engine::Text>();
    auto* label =
        Engine::UiFactory::CreateText(image, name, text, size, Engine::Color{0.85f, 0.25f, 0.55f, 1});
    if (auto* rect = label->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, y}, {560, 56});
    return label;
}

// The no-more-levels modal, the stop sign and the last-level sign over the map.
void ComposeWaitMode(Engine::Scene& scene) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "WaitMode");
    canvas->sortingOrder = 12;
    Engine::SceneObject* root = canvas->sceneObject();
    auto* waitMode = root->AddComponent<NoMoreLevels>();

    auto* modal =
        Engine::UiFactory::CreatePanel(root, "NoMoreLevelModal", Engine::Color{1, 0.97f, 0.92f, 1}, 36);
    modal->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 420});
    auto* message = Engine::UiFactory::CreateText(
        modal->sceneObject(), "Message",
        "Parabéns! Você venceu todos os níveis.\nJogue níveis sorteados enquanto novos não chegam.", 30,
        Engine::Color{0.2f, 0.1f, 0.3f, 1});
    message->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 60}, {540, 200});
    auto* ok = Engine::UiFactory::CreateButton(modal->sceneObject(), "OK", "OK");
    ok->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -130}, {220, 90});
    Engine::Ref<Engine::SceneObject> modalRef = modal->sceneObject();
    ok->onClick.Add([waitMode = Engine::Ref<NoMoreLevels>(waitMode), modalRef] {
        if (auto* w = waitMode.Get())
            w->OnConfirmClick();
        if (auto* m = modalRef.Get())
            m->SetActive(false);
    });
    modal->sceneObject()->SetActive(false);
    waitMode->noMoreLevelModal = modal->sceneObject();

    auto* stop =
        Engine::UiFactory::CreateText(root, "StopSign", "Fim do mapa", 30, Engine::Color{1, 0.4f, 0.4f, 1});
    stop->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {-150, 120}, {260, 60});
    stop->sceneObject()->SetActive(false);
    waitMode->stopSign = stop->sceneObject();

    auto* sign = Engine::UiFactory::CreateButton(root, "LastLevel", "Nível sorteado");
    sign->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {150, 120}, {260, 90});
    auto* lastLevel = sign->sceneObject()->AddComponent<LastLevel>();
    lastLevel->openLevel = [](int level) { MapScreen::Choose(level); };
    Engine::SceneObject* ai = scene.FindObject("AI");
    if (!ai)
        ai = scene.CreateObject("AI");
    auto* info = ai->GetComponent<LevelInfo>();
    if (!info)
        info = ai->AddComponent<LevelInfo>();
    lastLevel->levelInfo = info;
    sign->sceneObject()->SetActive(false);
    waitMode->lastLevel = sign->sceneObject();
}

// The "Limit" label of the level screen. On a time level it is the level's one clock, so it lives under
// the level screen: it stops with the map and starts again when a level is shown.
void ComposeLimit(Engine::Scene& scene) {
    Engine::SceneObject* level = scene.FindObject("Level");
    if (!level) {
        Engine::Log::Error("ComposeEarning: no level screen for the Limit label");
        return;
    }
    Engine::SceneObject* canvas = level->Find("Canvas");
    if (!canvas) {
        canvas = scene.CreateObject("Canvas", level);
        canvas->AddComponent<Engine::Canvas>()->sortingOrder = 1;
        canvas->AddComponent<Engine::RectTransform>()->Stretch();
    }
    auto* limit = Engine::UiFactory::CreateText(canvas, "Limit", "", 44, Engine::Color::White());
    limit->raycastTarget = false;
    if (auto* rect = limit->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, -265}, {300, 90});
    limit->sceneObject()->AddComponent<Outline>();
    limit->sceneObject()->AddComponent<Counter_>();
}

} // namespace

void ComposeDailyReward(Engine::Scene& scene, const std::vector<std::string>& amounts) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "DailyReward");
    // Over the map, under the menus: a level chosen on the map opens its menu above the popup.
    canvas->sortingOrder = 8;
    Engine::SceneObject* root = canvas->sceneObject();

    auto* panel = Engine::UiFactory::CreatePanel(root, "Panel", Engine::Color{1, 0.97f, 0.92f, 1}, 36);
    Engine::SceneObject* panelObject = panel->sceneObject();
    panelObject->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {640, 520});
    // Inactive before the popup is added: it opens only when the map finds the day's reward due.
    panelObject->SetActive(false);
    auto* title = Engine::UiFactory::CreateText(panelObject, "Title", "Recompensa diária", 36,
                                                Engine::Color{0.2f, 0.1f, 0.3f, 1});
    title->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -60}, {560, 60});
    auto* popup = panelObject->AddComponent<Kit::View::DailyReward>();
    const float count = static_cast<float>(amounts.size());
    for (size_t i = 0; i < amounts.size(); ++i) {
        const std::string name = "Day" + std::to_string(i + 1);
        const float x = (static_cast<float>(i) - (count - 1) / 2) * 80;
        // The tile and its amount are siblings at the same place, so the day's mark can follow the amount.
        auto* tile =
            Engine::UiFactory::CreatePanel(panelObject, name + "Tile", Engine::Color{1, 0.8f, 0.35f, 1}, 16);
        tile->raycastTarget = false;
        tile->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {x, 40}, {70, 90});
        auto* amount = Engine::UiFactory::CreateText(panelObject, name, amounts[i], 30,
                                                     Engine::Color{0.2f, 0.1f, 0.3f, 1});
        amount->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {x, 40}, {70, 90});
        popup->days.emplace_back(amount);
    }
    auto* mark =
        Engine::UiFactory::CreatePanel(panelObject, "Today", Engine::Color{0.85f, 0.25f, 0.55f, 0.35f}, 16);
    mark->raycastTarget = false;
    mark->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {76, 96});
    popup->todayMark = mark->sceneObject();
    auto* collect = Engine::UiFactory::CreateButton(panelObject, "Collect", "Pegar");
    collect->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {0, 90}, {260, 90});
    collect->onClick.Add([popupRef = Engine::Ref<Kit::View::DailyReward>(popup)] {
        if (auto* p = popupRef.Get())
            p->Collect();
    });

    // The result line after collecting; a tap closes it.
    auto* message =
        Engine::UiFactory::CreateText(root, "Message", "", 34, Engine::Color{0.85f, 0.25f, 0.55f, 1});
    message->raycastTarget = true;
    Engine::SceneObject* messageObject = message->sceneObject();
    messageObject->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 120});
    messageObject->AddComponent<Outline>();
    messageObject->AddComponent<Engine::Button>()->onClick.Add(
        [messageRef = Engine::Ref<Engine::SceneObject>(messageObject)] {
            if (auto* m = messageRef.Get())
                m->SetActive(false);
        });
    messageObject->SetActive(false);
    popup->message = message;

    Engine::SceneObject* opener = scene.CreateObject("DailyRewardOnMap", root);
    opener->SetActive(false);
    auto* onMap = opener->AddComponent<DailyRewardOnMap>();
    onMap->popup = popup;
    opener->SetActive(true);
}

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

    ComposeWaitMode(scene);

    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "PointsHud");
    canvas->sortingOrder = 5;
    auto* gems = Engine::UiFactory::CreateText(canvas->sceneObject(), "Gems", "0", 30,
                                               Engine::Color{0.85f, 0.25f, 0.55f, 1});
    if (auto* rect = gems->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, -200}, {300, 50});
    gems->sceneObject()->AddComponent<Outline>();
    gems->sceneObject()->AddComponent<Counter_>();
    auto* pending = Engine::UiFactory::CreateText(canvas->sceneObject(), "PendingPoints", "", 22,
                                                  Engine::Color{0.45f, 0.3f, 0.55f, 1});
    if (auto* rect = pending->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, -236}, {360, 30});
    pending->raycastTarget = false;
    pending->sceneObject()->AddComponent<Networking::PendingPointsMark>()->label = pending;
    scene.CreateObject("PointsOutbox")->AddComponent<Networking::PointsOutboxService>();

    ComposeLimit(scene);
    ComposeDailyReward(scene);
}

} // namespace Tovaro
