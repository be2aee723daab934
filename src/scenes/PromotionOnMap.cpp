// The button is the chosen game's logo under the offers button; the panel is a canvas of its own over the
// map's popups, with the screenshots between a previous and a next button.
#include "src/scenes/PromotionOnMap.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "src/ads/AdTexts.h"
#include "src/ads/ModalMeetOtherGames.h"
#include "src/ads/ZarleAdvertisingInternal.h"
#include "src/map/MapOverlay.h"
#include "src/scenes/MapAdButtons.h"
#include "src/widgets/PanelLayout.h"

namespace Tovaro {

namespace {
namespace Texts = Localization::AdTexts;
const Engine::Color kStoreColor{0.20f, 0.62f, 0.45f, 1};
const Engine::Color kArrowColor{0.55f, 0.35f, 0.85f, 1};
} // namespace

// Loads the promotion data, then builds the panel before its button, since the button's press
// handler needs the panel's reference. If the data cannot be loaded, the error is logged and
// neither is built, so the map carries on without a promotion.
void ComposePromotion(Engine::Scene& scene) {
    auto loaded = Ads::AdvertisingInternalScriptable::Load();
    if (!loaded) {
        Engine::Log::Error(loaded.ErrorText());
        return;
    }
    // One shared instance goes to both the panel's component and the button's component, so the
    // two work on the same games. The loaded value is moved from here and must not be read
    // afterwards.
    auto games = std::make_shared<Ads::AdvertisingInternalScriptable>(std::move(*loaded));

    auto* panelCanvas = Engine::UiFactory::CreateCanvas(scene, "PromotionPanel");
    // Order 12 draws over the button's own canvas, which gets 6 below.
    panelCanvas->sortingOrder = 12;
    Engine::SceneObject* holder = panelCanvas->sceneObject();
    holder->SetActive(false);
    Widgets::PanelLayout panel = Widgets::PanelLayout::Modal(holder);
    Engine::Text* header = panel.Title("");
    // The picture and both arrows are centred at 170, half of the block's 340, so the 320-high
    // picture leaves 10 units above and below. The picture spans -90 to 90 and the next arrow 154
    // to 226, which leaves 64 units between them on each side.
    Engine::SceneObject* slides = panel.Block("Slides", 340);
    auto* picture = Engine::UiFactory::CreateRect(panel.Card(), "Screenshot");
    panel.PlaceInBlock(slides, picture, {0, 170}, {180, 320});
    auto* image = picture->AddComponent<Engine::Image>();
    image->preserveAspect = true;
    Engine::Button* previous = Engine::UiFactory::CreateButton(panel.Card(), "Previous", "<", kArrowColor);
    panel.PlaceInBlock(slides, previous->sceneObject(), {-190, 170}, {72, 72});
    Engine::Button* next = Engine::UiFactory::CreateButton(panel.Card(), "Next", ">", kArrowColor);
    panel.PlaceInBlock(slides, next->sceneObject(), {190, 170}, {72, 72});
    Engine::Text* message = panel.Body("Message", "", 28, 120);
    Engine::Button* store = panel.Button("Store", Localization::Text(Texts::SeeInStore), kStoreColor);

    auto* modal = holder->AddComponent<Ads::ModalMeetOtherGames>();
    modal->advertisingInternal = games;
    modal->imageModal = Engine::Ref<Engine::Image>(image);
    modal->txt_header = Engine::Ref<Engine::Text>(header);
    modal->txt_mensagem = Engine::Ref<Engine::Text>(message);
    // The handlers hold a reference that yields null once the component is gone, so a late press
    // does nothing.
    Engine::Ref<Ads::ModalMeetOtherGames> modalRef(modal);
    previous->onClick.Add([modalRef] {
        if (auto* m = modalRef.Get())
            m->SlideShow(-1);
    });
    next->onClick.Add([modalRef] {
        if (auto* m = modalRef.Get())
            m->SlideShow(1);
    });
    store->onClick.Add([modalRef] {
        if (auto* m = modalRef.Get())
            m->OpenUrl();
    });
    // Shared by the close button and the map button below, so both switch the same panel.
    Engine::Ref<Engine::SceneObject> holderRef(holder);
    panel.Close("Close", [holderRef] {
        if (Engine::SceneObject* h = holderRef.Get())
            h->SetActive(false);
    });
    panel.Finish();

    auto* buttonCanvas = Engine::UiFactory::CreateCanvas(scene, "Promotion");
    buttonCanvas->sortingOrder = 6;
    Engine::SceneObject* root = buttonCanvas->sceneObject();
    // Without the map object only the overlay is left out; the button is still built and works.
    if (Engine::SceneObject* map = scene.FindByPath("LevelsMap/Canvas"))
        root->AddComponent<MapOverlay>()->map = map;
    else
        Engine::Log::Error(
            "ComposePromotion: no map at LevelsMap/Canvas; the promotion button shows everywhere");
    Engine::Button* button = Engine::UiFactory::CreateButton(root, "Game", "", Engine::Color{1, 1, 1, 1});
    button->sceneObject()->GetComponent<Engine::RectTransform>()->Place(
        MapAdButtons::kAnchor, MapAdButtons::kPromotion, MapAdButtons::kPromotionSize);
    // The button's own background image becomes the icon, which is why the button is created white
    // and without a caption.
    auto* icon = button->sceneObject()->GetComponent<Engine::Image>();
    button->onClick.Add([holderRef] {
        if (Engine::SceneObject* h = holderRef.Get())
            h->SetActive(true);
    });
    auto* promotion = root->AddComponent<Ads::ZarleAdvertisingInternal>();
    promotion->advertisingInternal = games;
    promotion->timeToActiveAdvertising = games->timeToActiveAdvertising;
    promotion->iconImageBtn = Engine::Ref<Engine::Image>(icon);
    promotion->btnAdversiting = Engine::Ref<Engine::SceneObject>(button->sceneObject());
}

} // namespace Tovaro
