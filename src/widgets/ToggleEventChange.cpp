/*
 * Maps a toggle's boolean onto two parameterless events, using a toggle found on its own object
 * when none was set.
 */
#include "src/widgets/ToggleEventChange.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Toggle.h"

namespace Tovaro {

void ToggleEventChange::Awake() {
    if (!toggle)
        toggle = GetComponent<Engine::Toggle>();
    auto* t = toggle.Get();
    if (!t) {
        Engine::Log::Error("ToggleEventChange on \"" + sceneObject()->name + "\" has no toggle");
        return;
    }
    Run(t->isOn());
    // The handler captures this, so OnDestroy has to remove it before the component is gone.
    token = t->onValueChanged.Add([this](bool value) { Run(value); });
}

void ToggleEventChange::OnDestroy() {
    if (auto* t = toggle.Get())
        t->onValueChanged.Remove(token);
}

void ToggleEventChange::Run(bool value) {
    if (value)
        onValueChangeTrue.Invoke();
    else
        onValueChangeFalse.Invoke();
}

} // namespace Tovaro
