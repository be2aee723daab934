// The button is three bars, no word, in the top bar's free corner left of the title; it shows with the map
// only. The panel and the pages are canvases of their own over the map's popups.
#include "src/scenes/SettingsOnMap.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/core/Version.h"
#include "src/map/MapOverlay.h"
#include "src/scenes/StartScreenModals.h"
#include "src/settings/OwnSettings.h"
#include "src/settings/SettingsPanel.h"
#include "src/ui/ModalManager.h"

namespace Tovaro {

namespace {

const Engine::Color kButtonColor{0.55f, 0.35f, 0.85f, 1};
const Engine::Color kBarColor{1, 0.97f, 0.92f, 1};

void AddBars(Engine::SceneObject* button) {
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject* bar = Engine::UiFactory::CreateRect(button, "Bar" + std::to_string(i + 1));
        bar->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 14.0f - 14.0f * i}, {40, 6});
        auto* image = bar->AddComponent<Engine::Image>();
        image->color = kBarColor;
        image->raycastTarget = false;
    }
}

} // namespace

void ComposeSettings(Engine::Scene& scene) {
    auto* pagesCanvas = Engine::UiFactory::CreateCanvas(scene, "HowToPlay");
    pagesCanvas->sortingOrder = 13;
    Engine::Ref<UI::ModalManager> pages = StartScreenModals::BuildTutorial(pagesCanvas->sceneObject());

    auto* panelCanvas = Engine::UiFactory::CreateCanvas(scene, "SettingsPanel");
    panelCanvas->sortingOrder = 12;
    auto* panel = panelCanvas->sceneObject()->AddComponent<Settings::SettingsPanel>();
    panel->version = [] { return Data::Version::gameVersion(); };
    panelCanvas->sceneObject()->SetActive(false);

    // Shown again even after the start screen's first showing marked the pages as seen.
    Settings::AddOwnEntries([pages] {
        if (UI::ModalManager* m = pages.Get())
            m->sceneObject()->SetActive(true);
    });

    auto* buttonCanvas = Engine::UiFactory::CreateCanvas(scene, "Settings");
    buttonCanvas->sortingOrder = 6;
    Engine::SceneObject* root = buttonCanvas->sceneObject();
    if (Engine::SceneObject* map = scene.FindByPath("LevelsMap/Canvas"))
        root->AddComponent<MapOverlay>()->map = map;
    else
        Engine::Log::Error(
            "ComposeSettings: no map at LevelsMap/Canvas; the settings button shows everywhere");
    auto* open = Engine::UiFactory::CreateButton(root, "Open", "", kButtonColor);
    open->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0, 1}, {36, -30}, {84, 62});
    AddBars(open->sceneObject());
    open->onClick.Add([panel = Engine::Ref<Settings::SettingsPanel>(panel)] {
        if (Settings::SettingsPanel* p = panel.Get())
            p->Open();
    });
}

} // namespace Tovaro
