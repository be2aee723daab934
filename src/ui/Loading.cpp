/*
 * Shows and hides one spinner panel shared by the whole app. Panel() holds the reference,
 * loading() creates the panel whenever that reference yields nothing, and showing or closing only
 * switches its active state. Create registers the built-in template if needed before instantiating
 * it under a canvas of its own.
 */
#include "src/ui/Loading.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/LoadingSpinner.h"
#include "src/ui/ObjectTemplates.h"

namespace Tovaro::UI {

namespace {

// Above every panel of the game so that nothing can be pressed while a call waits.
constexpr int canvasSortingOrder = 30000;

Engine::Ref<Engine::SceneObject>& Panel() {
    static Engine::Ref<Engine::SceneObject> panel;
    return panel;
}

Engine::SceneObject* Create() {
    if (!Engine::SceneManager::Current()) {
        Engine::Log::Error("Loading: no scene is running, the spinner cannot be shown");
        return nullptr;
    }
    if (!ObjectTemplates::Has(Loading::pathLoading))
        ObjectTemplates::Register(Loading::pathLoading, LoadingSpinner::BuildTemplate);
    Engine::SceneObject* canvasObject = Engine::CreateObject("CanvasLoading");
    if (!canvasObject)
        return nullptr;
    canvasObject->AddComponent<Engine::RectTransform>()->Stretch();
    canvasObject->AddComponent<Engine::Canvas>()->sortingOrder = canvasSortingOrder;
    Engine::SceneObject* panel = ObjectTemplates::Instantiate(Loading::pathLoading, canvasObject);
    Engine::DontDestroyOnLoad(canvasObject);
    return panel;
}

} // namespace

Engine::SceneObject* Loading::loading() {
    auto& panel = Panel();
    // A null here, before the first use or once the panel is gone, leads to a new canvas and
    // panel.
    if (Engine::SceneObject* existing = panel.Get())
        return existing;
    Engine::SceneObject* made = Create();
    panel = made;
    return made;
}

void Loading::ShowLoading() {
    if (Engine::SceneObject* panel = loading())
        panel->SetActive(true);
}

void Loading::CloseLoading() {
    // Going through loading() means that a close before the first show also creates the panel, and
    // leaves it inactive.
    if (Engine::SceneObject* panel = loading())
        panel->SetActive(false);
}

bool Loading::IsShowing() {
    // Reads the reference directly, so that asking does not create a panel.
    Engine::SceneObject* panel = Panel().Get();
    return panel && panel->activeInHierarchy();
}

} // namespace Tovaro::UI
