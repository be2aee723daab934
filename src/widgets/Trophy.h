// Opens and closes the trophy modal.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro {

// No scene composes this yet; the map scene will.
class Trophy : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> trophyModal;

    void ShowModal();
    void CloseModal();
};

} // namespace Tovaro
