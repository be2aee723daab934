// What the scene composers share: a panel on a hidden canvas of its own, and buttons wired to a component
// that may be gone by the time they are pressed.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "src/widgets/PanelLayout.h"

#include <functional>
#include <string>

namespace Tovaro::PanelParts {

// A canvas of its own, hidden until its door opens it; a higher sorting order draws over the others.
inline Engine::SceneObject* HiddenCanvas(Engine::Scene& scene, const std::string& name, int sortingOrder) {
    auto* canvas = Engine::UiFactory::CreateCanvas(scene, name);
    canvas->sortingOrder = sortingOrder;
    Engine::SceneObject* object = canvas->sceneObject();
    object->SetActive(false);
    return object;
}

struct Panel {
    Engine::SceneObject* object;
    Widgets::PanelLayout layout;
};

// A modal card on a hidden canvas of its own.
inline Panel Modal(Engine::Scene& scene, const std::string& name, int sortingOrder) {
    Engine::SceneObject* object = HiddenCanvas(scene, name, sortingOrder);
    return {object, Widgets::PanelLayout::Modal(object)};
}

// Hides the object, if it still exists.
inline std::function<void()> Hide(Engine::SceneObject* object) {
    return [ref = Engine::Ref<Engine::SceneObject>(object)] {
        if (auto* o = ref.Get())
            o->SetActive(false);
    };
}

// The button calls the component's operation while the component exists.
template <class C, class F> void OnClick(Engine::Button* button, C* target, F action) {
    button->onClick.Add([ref = Engine::Ref<C>(target), action] {
        if (C* t = ref.Get())
            (t->*action)();
    });
}

} // namespace Tovaro::PanelParts
