// The panel is a canvas of its own over the map's popups; each row is built from code by the table's
// template: the campaign picture on the left, title and description, the points and an open button.
#include "src/scenes/OffersOnMap.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "src/ads/AdTexts.h"
#include "src/ads/OfferWallManager.h"
#include "src/map/MapOverlay.h"
#include "src/scenes/MapAdButtons.h"
#include "src/widgets/PanelLayout.h"
#include "src/widgets/Row.h"
#include "src/widgets/Table.h"

namespace Tovaro {

namespace {

namespace Texts = Localization::AdTexts;

const Engine::Color kButtonColor{0.20f, 0.62f, 0.45f, 1};
const Engine::Color kRowColor{1, 1, 1, 0.9f};
const Engine::Color kPointsColor{0.85f, 0.35f, 0.10f, 1};
// The list's window is measured in these steps: 4 rows of 120 make it 480 units high. The row's
// own panel is 10 lower, which leaves a gap between rows.
constexpr float kRowHeight = 120;
constexpr int kRowsShown = 4;

// The table's row template: builds one empty row under parent. The texts and the picture are left
// blank for whoever fills the row through its Row component.
Engine::SceneObject* BuildRow(Engine::SceneObject* parent) {
    Engine::Image* back = Engine::UiFactory::CreatePanel(parent, "Offer", kRowColor, 12);
    Engine::SceneObject* object = back->sceneObject();
    object->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, 0}, {520, kRowHeight - 10});
    auto* row = object->AddComponent<Row>();

    Engine::SceneObject* picture = Engine::UiFactory::CreateRect(object, "Picture");
    // Across the 520 units of the row, the picture takes 12 to 100, the title 112 to 382, and the
    // points and the button 398 to 508. Widening one column means moving its neighbour.
    picture->GetComponent<Engine::RectTransform>()->Place({0, 0.5f}, {12, 0}, {88, 88});
    auto* image = picture->AddComponent<Engine::Image>();
    image->color = {0.9f, 0.9f, 0.9f, 1};
    // Keeps a picture that is not square from being stretched to the 88 by 88 box.
    image->preserveAspect = true;

    Engine::Text* title = Engine::UiFactory::CreateText(object, "Title", "", 24);
    title->alignment = Engine::TextAlignment::MiddleLeft;
    title->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0, 0.5f}, {112, 0},
                                                                       {270, kRowHeight - 16});
    Engine::Text* points = Engine::UiFactory::CreateText(object, "Points", "", 30, kPointsColor);
    // Points and button share the right column: the points span 4 to 44 above the middle and the
    // button 2 to 46 below it, so they do not touch.
    points->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 0.5f}, {-12, 24}, {110, 40});
    Engine::Button* open =
        Engine::UiFactory::CreateButton(object, "Open", Localization::Text(Texts::OpenOffer), kButtonColor);
    open->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 0.5f}, {-12, -24}, {110, 44});

    // The position in these lists is the contract with the code that fills a row: text 0 is the
    // title, text 1 the points, image 0 the picture, object 0 the open button. Add new entries at
    // the end.
    row->texts = {Engine::Ref<Engine::Text>(title), Engine::Ref<Engine::Text>(points)};
    row->images = {Engine::Ref<Engine::Image>(image)};
    row->objects = {Engine::Ref<Engine::SceneObject>(open->sceneObject())};
    return object;
}

} // namespace

// Makes two canvases: the panel, which starts hidden, and the map button that opens it. The map
// must be composed first, as ComposeMapAndLevels does, or the lookup below fails.
void ComposeOffers(Engine::Scene& scene) {
    auto* panelCanvas = Engine::UiFactory::CreateCanvas(scene, "OffersPanel");
    // Above the game's menus, which use 10, and above the button's own canvas at 6, so the open
    // panel covers both.
    panelCanvas->sortingOrder = 12;
    Engine::SceneObject* holder = panelCanvas->sceneObject();
    // Hidden before its manager is added: the list is asked for only when the panel opens.
    holder->SetActive(false);
    Widgets::PanelLayout panel = Widgets::PanelLayout::Modal(holder);
    panel.Title(Localization::Text(Texts::OffersTitle));
    Widgets::PanelLayout::ScrollList list = panel.List("Offers", 540, kRowHeight * kRowsShown, 10);
    Engine::ScrollRect* scroll = list.scroll;
    Engine::SceneObject* content = list.content;
    // The line for no offers takes the list's place.
    Engine::Text* noneText =
        Engine::UiFactory::CreateText(panel.Card(), "NoOffers", Localization::Text(Texts::NoOffers), 30);
    // It sits inside the list's block and not in one of its own, so it adds no height to the card.
    panel.PlaceInBlock(list.block, noneText->sceneObject(), {0, 80}, {520, 120});
    Engine::SceneObject* none = noneText->sceneObject();

    // The table and the manager live on the hidden holder, so both wake with the panel.
    auto* table = holder->AddComponent<Table>();
    table->content = Engine::Ref<Engine::SceneObject>(content);
    table->rowTemplate = BuildRow;

    auto* manager = holder->AddComponent<Ads::OfferWallManager>();
    manager->table = Engine::Ref<Table>(table);
    // The list and the line for no offers overlap, so the manager receives both and can show one
    // in place of the other.
    manager->offersShowObject = Engine::Ref<Engine::SceneObject>(scroll->sceneObject());
    manager->notOffersShowObject = Engine::Ref<Engine::SceneObject>(none);
    // The handlers hold a Ref and not a plain pointer, and ask it at each call; once the panel is
    // gone they do nothing.
    Engine::Ref<Engine::SceneObject> holderRef(holder);
    manager->closePanel = [holderRef] {
        if (Engine::SceneObject* h = holderRef.Get())
            h->SetActive(false);
    };
    // The Close button and the manager share one function, so the panel closes the same way from
    // either.
    panel.Close("Close", manager->closePanel);
    panel.Finish();
    // Starts hidden, so the first opening does not claim there are no offers before the manager
    // has an answer.
    none->SetActive(false);

    auto* buttonCanvas = Engine::UiFactory::CreateCanvas(scene, "Offers");
    buttonCanvas->sortingOrder = 6;
    Engine::SceneObject* root = buttonCanvas->sceneObject();
    // The overlay needs the map's canvas to tie the button to the map. A missing map is logged and
    // the button is still made.
    if (Engine::SceneObject* map = scene.FindByPath("LevelsMap/Canvas"))
        root->AddComponent<MapOverlay>()->map = map;
    else
        Engine::Log::Error("ComposeOffers: no map at LevelsMap/Canvas; the offers button shows everywhere");
    auto* open =
        Engine::UiFactory::CreateButton(root, "Open", Localization::Text(Texts::OffersButton), kButtonColor);
    // The button covers x 100 to 290, 12 units clear of the promotion button (ends at 88) and of
    // the advert button (starts at 302). It ends 384 units down, above the level path at 396.
    open->sceneObject()->GetComponent<Engine::RectTransform>()->Place(
        MapAdButtons::kAnchor, MapAdButtons::kOffers, MapAdButtons::kOffersSize);
    open->onClick.Add([holderRef] {
        if (Engine::SceneObject* h = holderRef.Get())
            h->SetActive(true);
    });
}

} // namespace Tovaro
