#include "src/scenes/AdGateOnMap.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/ads/AdGateConfig.h"
#include "src/ads/AdTexts.h"
#include "src/ads/OfferWallEventHeadler.h"
#include "src/map/MapOverlay.h"
#include "src/scenes/MapAdButtons.h"
#include "src/sync/UserDataNet.h"

namespace Tovaro {

namespace {

const Engine::Color kButtonColor{0.95f, 0.55f, 0.15f, 1};

} // namespace

void ComposeAdGate(Engine::Scene& scene) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, "AdGate");
    canvas->sortingOrder = 6;
    Engine::SceneObject* root = canvas->sceneObject();
    if (Engine::SceneObject* map = scene.FindByPath("LevelsMap/Canvas"))
        root->AddComponent<MapOverlay>()->map = map;
    else
        Engine::Log::Error("ComposeAdGate: no map at LevelsMap/Canvas; the AdGate button shows everywhere");
    // The button's parent is what the level gate hides.
    Engine::SceneObject* slot = Engine::UiFactory::CreateRect(root, "Slot");
    auto* open = Engine::UiFactory::CreateButton(
        slot, "Open", Localization::Text(Localization::AdTexts::AdGateButton), kButtonColor);
    open->sceneObject()->GetComponent<Engine::RectTransform>()->Place(
        MapAdButtons::kAnchor, MapAdButtons::kAdGate, MapAdButtons::kAdGateSize);
    open->interactable = false;

    auto* wall = root->AddComponent<Ads::OfferWallEventHeadler>();
    wall->showOfferWallButton = Engine::Ref<Engine::Button>(open);
    wall->wallCode = Ads::AdGateConfig::current().mapWallCode;
    wall->onWallClosed = [] { Networking::UserDataNet::StartUserDataSync(); };
    Engine::Ref<Ads::OfferWallEventHeadler> wallRef(wall);
    open->onClick.Add([wallRef] {
        if (auto* w = wallRef.Get())
            w->ShowOfferWall();
    });
}

} // namespace Tovaro
