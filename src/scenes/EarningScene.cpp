/*
 * Builds the earning UI in code on a scene that is already composed: win menu labels and stars,
 * the no-more-levels modal and signs, the points balance, the limit label and the daily reward
 * popup. ComposeEarning runs the helpers in turn on the same scene, and they find earlier parts by
 * name or component, so the map, "Level" and "Menus/MenuComplete" have to exist first. A missing
 * part costs just the piece that needs it, and the rest is still built. Each helper hands its
 * component direct pointers to the objects it drives, while click handlers hold a Ref and check
 * it, so a click after the target is gone does nothing.
 */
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
#include "src/localization/LookTexts.h"
#include "src/localization/PlayTexts.h"
#include "src/map/DailyRewardOnMap.h"
#include "src/map/LastLevel.h"
#include "src/map/LevelInfo.h"
#include "src/map/MapOverlay.h"
#include "src/map/MapScreen.h"
#include "src/map/NoMoreLevels.h"
#include "src/play/Counter_.h"
#include "src/sync/PointsOutboxService.h"
#include "src/wallet/PendingPointsMark.h"
#include "src/widgets/DimWhileShown.h"
#include "src/widgets/IconArt.h"
#include "src/widgets/Outline.h"
#include "src/widgets/PanelLayout.h"

#include <algorithm>

namespace Tovaro {

namespace {

// An object already standing under that name is returned as it is, so composing twice adds no
// second label; the text, size and y given are then ignored. The result is null if that object
// carries no Text.
Engine::Text* MenuLabel(Engine::SceneObject* image, const char* name, const char* text, int size, float y) {
    if (Engine::SceneObject* existing = image->Find(name))
        return existing->GetComponent<Engine::Text>();
    auto* label =
        Engine::UiFactory::CreateText(image, name, text, size, Engine::Color{0.85f, 0.25f, 0.55f, 1});
    // The anchor is the top centre of the image, so a negative y goes down: -360 means 360 below
    // the top edge.
    if (auto* rect = label->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, y}, {560, 56});
    return label;
}

// Looks under each root in order and stops at the first map. A scene without one gives an empty
// Ref, which callers must test with Get().
Engine::Ref<MapScreen> FindMap(Engine::Scene& scene) {
    for (Engine::SceneObject* root : scene.GetRootObjects())
        if (auto* map = root->GetComponentInChildren<MapScreen>(true))
            return map;
    return nullptr;
}

// The no-more-levels modal, the stop sign and the last-level sign over the map. The signs stand in the
// map's footer band, under the menus, so an open menu dims them like the rest of the map.
void ComposeWaitMode(Engine::Scene& scene) {
    // The map is optional: without it the modal and both signs are still made, but nothing ties
    // the canvas to the map and no footer signs are registered.
    Engine::Ref<MapScreen> map = FindMap(scene);
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "WaitMode");
    // One above the daily reward (8), so this modal covers that popup, and one below the daily
    // challenge (10).
    canvas->sortingOrder = 9;
    Engine::SceneObject* root = canvas->sceneObject();
    auto* waitMode = root->AddComponent<NoMoreLevels>();
    if (auto* m = map.Get())
        root->AddComponent<MapOverlay>()->map = m->sceneObject();

    Widgets::PanelLayout modal = Widgets::PanelLayout::Popup(root, "NoMoreLevelModal");
    modal.Body("Message", Localization::Text(Localization::PlayTexts::NoMoreLevels), 32, 170);
    auto* ok =
        modal.Button("OK", Localization::Text(Localization::LookTexts::Ok), Engine::UiFactory::style.accent);
    modal.Finish();
    Engine::Ref<Engine::SceneObject> modalRef = modal.Card();
    // The manager is told first and the card is hidden afterwards. Both are held as Refs because
    // the button may outlive either one.
    ok->onClick.Add([waitMode = Engine::Ref<NoMoreLevels>(waitMode), modalRef] {
        if (auto* w = waitMode.Get())
            w->OnConfirmClick();
        if (auto* m = modalRef.Get())
            m->SetActive(false);
    });
    modal.Hide();
    // This is the same card the OK handler switches off, so showing and hiding act on one object.
    waitMode->noMoreLevelModal = modal.Card();

    auto* stop =
        Engine::UiFactory::CreateText(root, "StopSign", Localization::Text(Localization::PlayTexts::EndOfMap),
                                      30, Engine::Color{1, 0.55f, 0.55f, 1});
    stop->bold = true;
    // The two signs share the footer: this one is 290 wide around x -165 and covers -310 to -20,
    // the last-level sign around +165 covers 20 to 310, which leaves 40 between them. Widening one
    // means moving both.
    stop->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {-165, 45}, {290, 60});
    // Both signs start hidden and are handed to NoMoreLevels, which holds the references needed to
    // show them.
    stop->sceneObject()->SetActive(false);
    waitMode->stopSign = stop->sceneObject();

    auto* sign = Engine::UiFactory::CreateButton(root, "LastLevel",
                                                 Localization::Text(Localization::PlayTexts::DrawnLevel));
    sign->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {165, 40}, {290, 80});
    auto* lastLevel = sign->sceneObject()->AddComponent<LastLevel>();
    lastLevel->openLevel = [](int level) { MapScreen::Choose(level); };
    // "AI" and its LevelInfo are reused when present and created otherwise, so composing again
    // does not leave two LevelInfo components for the sign to choose from.
    Engine::SceneObject* ai = scene.FindObject("AI");
    if (!ai)
        ai = scene.CreateObject("AI");
    auto* info = ai->GetComponent<LevelInfo>();
    if (!info)
        info = ai->AddComponent<LevelInfo>();
    lastLevel->levelInfo = info;
    sign->sceneObject()->SetActive(false);
    waitMode->lastLevel = sign->sceneObject();
    // The map shows its footer band behind the signs.
    if (auto* m = map.Get()) {
        // The signs are registered while still inactive; the map keeps the objects themselves and
        // not their current state.
        m->footerSigns.emplace_back(stop->sceneObject());
        m->footerSigns.emplace_back(sign->sceneObject());
    }
}

// The points balance with its name and coin, in the same place on the map and the level screen: under the
// top bar, on the right. The number is "Gems", as the balance label has always been found.
void ComposePointsHud(Engine::Scene& scene) {
    // The chip, coin, name, number and pending line are siblings under the canvas, each with its
    // own offset from the top right corner. Moving the balance means changing all five offsets by
    // the same amount.
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "PointsHud");
    canvas->sortingOrder = 5;
    Engine::SceneObject* root = canvas->sceneObject();
    auto* chip = Engine::UiFactory::CreatePanel(root, "Chip", Engine::Color{0.35f, 0.16f, 0.45f, 0.85f}, 24);
    // The chip, the coin and the pending line take no taps, so touches there reach what lies
    // below.
    chip->raycastTarget = false;
    chip->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 1}, {-20, -236}, {270, 72});
    Engine::SceneObject* coin = Engine::UiFactory::CreateRect(root, "Coin");
    coin->GetComponent<Engine::RectTransform>()->Place({1, 1}, {-222, -246}, {52, 52});
    auto* coinImage = coin->AddComponent<Engine::Image>();
    coinImage->sprite = Widgets::IconArt::Coin();
    coinImage->raycastTarget = false;
    auto* name = Engine::UiFactory::CreateText(root, "Name",
                                               Localization::Text(Localization::LookTexts::PointsBalance), 20,
                                               Engine::Color{1, 0.97f, 0.92f, 0.85f});
    name->alignment = Engine::TextAlignment::MiddleLeft;
    name->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 1}, {-30, -240}, {180, 26});
    // The "0" is a starting text until the balance is written. Keep the object's name, since the
    // label is looked up by it.
    auto* gems = Engine::UiFactory::CreateText(root, "Gems", "0", 32, Engine::Color{1, 0.85f, 0.3f, 1});
    gems->bold = true;
    gems->alignment = Engine::TextAlignment::MiddleLeft;
    if (auto* rect = gems->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({1, 1}, {-30, -266}, {180, 38});
    gems->sceneObject()->AddComponent<Outline>();
    gems->sceneObject()->AddComponent<Counter_>();
    // Gains the server has not booked yet, just under the balance they will join.
    auto* pending =
        Engine::UiFactory::CreateText(root, "PendingPoints", "", 22, Engine::Color{1, 0.97f, 0.92f, 0.9f});
    pending->alignment = Engine::TextAlignment::MiddleRight;
    if (auto* rect = pending->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({1, 1}, {-20, -314}, {270, 30});
    pending->raycastTarget = false;
    // The mark gets its label by pointer; the text starts empty, so nothing is seen until there is
    // something pending.
    pending->sceneObject()->AddComponent<Networking::PendingPointsMark>()->label = pending;
}

// The "Limit" label of the level screen, in the middle of the HUD bar's top row. On a time level it is the
// level's one clock, so it lives under the level screen: it stops with the map and starts again when a
// level is shown.
void ComposeLimit(Engine::Scene& scene) {
    Engine::SceneObject* level = scene.FindObject("Level");
    // Returns before anything is created, so a scene without a level screen gets the error in the
    // log and no stray label.
    if (!level) {
        Engine::Log::Error("ComposeEarning: no level screen for the Limit label");
        return;
    }
    // An existing canvas is used as it is and keeps its own sorting order. A new one gets order 1,
    // below the points balance (5), and needs its RectTransform added by hand because CreateObject
    // makes a plain object.
    Engine::SceneObject* canvas = level->Find("Canvas");
    if (!canvas) {
        canvas = scene.CreateObject("Canvas", level);
        canvas->AddComponent<Engine::Canvas>()->sortingOrder = 1;
        canvas->AddComponent<Engine::RectTransform>()->Stretch();
    }
    auto* limit = Engine::UiFactory::CreateText(canvas, "Limit", "", 60, Engine::Color::White());
    limit->raycastTarget = false;
    limit->bold = true;
    if (auto* rect = limit->sceneObject()->GetComponent<Engine::RectTransform>())
        rect->Place({0.5f, 1}, {0, -30}, {260, 76});
    limit->sceneObject()->AddComponent<Outline>();
    limit->sceneObject()->AddComponent<Counter_>();
}

} // namespace

// Builds the card with its tiles, then the result message, and the opener last, because the opener
// needs a finished popup. An empty list of amounts still gives a popup, with no tiles in it.
void ComposeDailyReward(Engine::Scene& scene, const std::vector<std::string>& amounts) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "DailyReward");
    // Over the map, under the menus: a level chosen on the map opens its menu above the popup.
    canvas->sortingOrder = 8;
    Engine::SceneObject* root = canvas->sceneObject();

    Widgets::PanelLayout layout = Widgets::PanelLayout::Popup(root, "Panel");
    Engine::SceneObject* panelObject = layout.Card();
    // Inactive before the popup is added: it opens only when the map finds the day's reward due.
    layout.Hide();
    layout.Title(Localization::Text(Localization::PlayTexts::DailyRewardTitle), 40);
    Engine::SceneObject* row = layout.Block("Days", 110);
    auto* popup = panelObject->AddComponent<Kit::View::DailyReward>();
    const float count = static_cast<float>(amounts.size());
    for (size_t i = 0; i < amounts.size(); ++i) {
        const std::string name = "Day" + std::to_string(i + 1);
        // Centres the row on x 0 with 74 from tile to tile. With seven amounts day 1 lands at (0 -
        // 3) * 74 = -222, day 4 at 0 and day 7 at 222; the tiles are 66 wide, so 8 stays free
        // between them. The row grows with the list, so a longer one needs a smaller step to stay
        // on the card.
        const float x = (static_cast<float>(i) - (count - 1) / 2) * 74;
        // The tile and its amount are siblings at the same place, so the day's mark can follow the amount.
        auto* tile =
            Engine::UiFactory::CreatePanel(panelObject, name + "Tile", Engine::Color{1, 0.8f, 0.35f, 1}, 16);
        tile->raycastTarget = false;
        layout.PlaceInBlock(row, tile->sceneObject(), {x, 55}, {66, 90});
        auto* amount = Engine::UiFactory::CreateText(panelObject, name, amounts[i], 30,
                                                     Engine::Color{0.2f, 0.1f, 0.3f, 1});
        layout.PlaceInBlock(row, amount->sceneObject(), {x, 55}, {66, 90});
        // Index i of this list is day i + 1, so the entries have to be added in day order.
        popup->days.emplace_back(amount);
    }
    auto* mark =
        Engine::UiFactory::CreatePanel(panelObject, "Today", Engine::Color{0.85f, 0.25f, 0.55f, 0.35f}, 16);
    mark->raycastTarget = false;
    // The mark is 72 by 96 against a tile of 66 by 90, so it stands out 3 on each side. It is
    // see-through, which keeps the amount readable, and x 0 is only its starting place.
    layout.PlaceInBlock(row, mark->sceneObject(), {0, 55}, {72, 96});
    popup->todayMark = mark->sceneObject();
    auto* collect = layout.Button("Collect", Localization::Text(Localization::PlayTexts::Collect),
                                  Engine::UiFactory::style.accent);
    // Left for later, the reward is still due the next time the map shows.
    layout.Close("Close", [panelRef = Engine::Ref<Engine::SceneObject>(panelObject)] {
        if (auto* p = panelRef.Get())
            p->SetActive(false);
    });
    layout.Finish();
    collect->onClick.Add([popupRef = Engine::Ref<Kit::View::DailyReward>(popup)] {
        if (auto* p = popupRef.Get())
            p->Collect();
    });

    // The result line after collecting, on a card of its own over a dim; a tap closes it.
    auto* messageDim =
        Engine::UiFactory::CreatePanel(root, "MessageDim", Engine::Color{0.05f, 0.02f, 0.1f, 0.6f}, 0);
    messageDim->sceneObject()->GetComponent<Engine::RectTransform>()->Stretch();
    messageDim->sceneObject()->SetActive(false);
    auto* messageCard =
        Engine::UiFactory::CreatePanel(root, "Message", Engine::Color{1, 0.97f, 0.92f, 1}, 36);
    Engine::SceneObject* messageObject = messageCard->sceneObject();
    // The text sits on the card object itself and not on a child, so the object of popup->message
    // is the whole card, and switching it on shows card and text together.
    auto* message = messageObject->AddComponent<Engine::Text>();
    message->fontSize = 34;
    message->color = Engine::Color{0.85f, 0.25f, 0.55f, 1};
    message->raycastTarget = true;
    messageObject->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {600, 160});
    messageObject->AddComponent<Outline>();
    // The tap handler below hides the card alone; the dim is left to this component, so code that
    // shows or hides the message need not touch the dim.
    messageObject->AddComponent<Widgets::DimWhileShown>()->dim = messageDim->sceneObject();
    messageObject->AddComponent<Engine::Button>()->onClick.Add(
        [messageRef = Engine::Ref<Engine::SceneObject>(messageObject)] {
            if (auto* m = messageRef.Get())
                m->SetActive(false);
        });
    messageObject->SetActive(false);
    popup->message = message;

    Engine::SceneObject* opener = scene.CreateObject("DailyRewardOnMap", root);
    // The object is inactive while the component is added and given its popup, so DailyRewardOnMap
    // does not become active with a null popup. Activate it only after the assignment.
    opener->SetActive(false);
    auto* onMap = opener->AddComponent<DailyRewardOnMap>();
    onMap->popup = popup;
    opener->SetActive(true);
}

void ComposeEarning(Engine::Scene& scene) {
    scene.CreateObject("EventsListener")->AddComponent<WinPointsHandler>();

    // The menu is found by its path, so renaming "Menus" or "MenuComplete" drops the labels and
    // stars and leaves an error in the log, while the rest of the earning parts are still added.
    if (Engine::SceneObject* menu = scene.FindByPath("Menus/MenuComplete")) {
        Engine::SceneObject* image = menu->Find("Image");
        if (!image)
            image = Engine::UiFactory::CreateRect(menu, "Image");
        MenuLabel(image, "KeepPlaying", Localization::Text(Localization::PlayTexts::KeepPlaying).c_str(), 34,
                  -360);
        MenuLabel(image, "LabelZarlePoints",
                  Localization::Text(Localization::LookTexts::PointsBalance).c_str(), 30, -345);
        // Starts empty, because the score is known only once a level has been won.
        MenuLabel(image, "ScoreZarle", "", 44, -395);
        // The stars stand 60 apart around the centre: x is -60 for Star1, 0 for Star2 and 60 for
        // Star3. A star already in the menu keeps its place and state; only new ones are created
        // hidden.
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "Star" + std::to_string(i);
            if (!image->Find(name)) {
                auto* star = Engine::UiFactory::CreatePanel(image, name, Engine::Color{1, 0.8f, 0.2f, 1}, 20);
                if (auto* rect = star->sceneObject()->GetComponent<Engine::RectTransform>())
                    rect->Place({0.5f, 1}, {-120.0f + 60.0f * static_cast<float>(i), -245}, {28, 28});
                star->sceneObject()->SetActive(false);
            }
        }
        // Added after the labels and stars, so they are already under "Image" when this component
        // arrives.
        menu->AddComponent<AnimationEventManager>();
    } else {
        Engine::Log::Error("ComposeEarning: no win menu at Menus/MenuComplete");
    }

    ComposeWaitMode(scene);
    ComposePointsHud(scene);
    scene.CreateObject("PointsOutbox")->AddComponent<Networking::PointsOutboxService>();

    ComposeLimit(scene);
    // Uses the default amounts from the header, which give seven tiles.
    ComposeDailyReward(scene);
}

} // namespace Tovaro
