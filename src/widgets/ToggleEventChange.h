// Runs one of two actions for a toggle's value: once when created, then on every change.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Toggle;
}

namespace Tovaro {

// No scene composes this yet; the settings scene will.
class ToggleEventChange : public Engine::Component {
public:
    // The toggle on the same object unless set.
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Event<> onValueChangeTrue;
    Engine::Event<> onValueChangeFalse;

    void Awake() override;
    void OnDestroy() override;

private:
    void Run(bool value);
    Engine::EventToken token;
};

} // namespace Tovaro
