// Runs the action listed for the option a drop-down list changes to.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <vector>

namespace Engine {
class Dropdown;
}

namespace Tovaro {

// No scene composes this yet; the settings scene will.
class DropdownEventChange : public Engine::Component {
public:
    // One action per option index; an empty entry or an index past the list does nothing.
    std::vector<std::function<void()>> events;
    // The drop-down on the same object unless set.
    Engine::Ref<Engine::Dropdown> dropdown;

    void Awake() override;
    void OnDestroy() override;

private:
    void Changed(int value);
    Engine::EventToken token;
};

} // namespace Tovaro
