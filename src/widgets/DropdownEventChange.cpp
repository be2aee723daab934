/*
 * Connects a drop-down's value change to the action stored at the same index. Awake subscribes and
 * keeps the token that OnDestroy needs to unsubscribe; the handler captures this, so it must not
 * outlive the component.
 */
#include "src/widgets/DropdownEventChange.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"

namespace Tovaro {

void DropdownEventChange::Awake() {
    if (!dropdown)
        dropdown = GetComponent<Engine::Dropdown>();
    auto* d = dropdown.Get();
    if (!d) {
        Engine::Log::Error("DropdownEventChange on \"" + sceneObject()->name + "\" has no drop-down");
        return;
    }
    token = d->onValueChanged.Add([this](int value) { Changed(value); });
}

void DropdownEventChange::OnDestroy() {
    if (auto* d = dropdown.Get())
        d->onValueChanged.Remove(token);
}

void DropdownEventChange::Changed(int value) {
    // The sign is tested before the cast, since -1 as size_t would become a huge number.
    if (value < 0 || static_cast<size_t>(value) >= events.size())
        return;
    // A copy: the action may replace the list.
    auto action = events[static_cast<size_t>(value)];
    if (action)
        action();
}

} // namespace Tovaro
