#include "src/record/ReplayOverlay.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/record/Pointer.h"

ReplayOverlay ReplayOverlay::Build(const std::shared_ptr<Engine::Sprite>& pointerClick, bool raycastTarget) {
    ReplayOverlay overlay;
    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(
        Engine::SceneManager::Current()->GetActiveScene(), "CanvasSimulate", {1080, 1920});
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = kSortingOrder;
    overlay.canvasSimulate = canvas->sceneObject();
    Engine::DontDestroyOnLoad(overlay.canvasSimulate);

    overlay.pointer = Engine::UiFactory::CreateRect(overlay.canvasSimulate, "pointer");
    overlay.pointer->GetComponent<Engine::RectTransform>()->Place({0, 0}, {0, 0}, {96, 96});
    auto* image = overlay.pointer->AddComponent<Engine::Image>();
    image->sprite = pointerClick;
    image->raycastTarget = raycastTarget;
    overlay.pointerScript = overlay.pointer->AddComponent<Pointer>();
    overlay.pointer->SetActive(false);
    return overlay;
}
