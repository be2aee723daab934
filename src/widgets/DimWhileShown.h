// Shows a popup's dim exactly while the popup is shown, for popups that open and close their own card.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro::Widgets {

class DimWhileShown : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> dim;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tovaro::Widgets
