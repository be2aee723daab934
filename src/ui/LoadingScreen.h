// A loading screen that alternates between two messages, one per call, across launches too.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ui/UiPrefKeys.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro::UI {

// No scene composes this yet; the launch scene will.
class LoadingScreen : public Engine::Component {
public:
    static constexpr const char* showZarleMessageKey = UiPrefKeys::ShowZarleMessage;

    Engine::Ref<Engine::SceneObject> loading;
    Engine::Ref<Engine::SceneObject> messageOne;
    Engine::Ref<Engine::SceneObject> messageTwo;

    void ShowMessage();
};

} // namespace Tovaro::UI
