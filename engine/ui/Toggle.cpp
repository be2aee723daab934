/*
 * Keeps the on state of toggles and makes those in a group exclusive. Changes of state go through
 * Apply, which switches the graphic, tells the group and then fires the event. The group turns the
 * others off through their own SetIsOn, and this does not loop back because Apply reports to the
 * group only when turning on.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace Engine {

void Toggle::Awake() {
    if (graphic)
        graphic->SetActive(on);
}

void Toggle::OnDestroy() {
    if (toggleGroup)
        toggleGroup->Unregister(this);
}

ToggleGroup* Toggle::group() const {
    return toggleGroup.Get();
}

void Toggle::SetGroup(ToggleGroup* g) {
    // Leaves the old group first, so the toggle is not listed in two groups.
    if (toggleGroup)
        toggleGroup->Unregister(this);
    toggleGroup = Ref<ToggleGroup>(g);
    if (g) {
        g->Register(this);
        if (on)
            g->TurnedOn(this);
    }
}

void Toggle::SetIsOn(bool value) {
    Apply(value, true);
}
void Toggle::SetIsOnWithoutNotify(bool value) {
    Apply(value, false);
}

void Toggle::Apply(bool value, bool notify) {
    if (on == value)
        return;
    on = value;
    if (graphic)
        graphic->SetActive(on);
    // The others go off before this toggle's event fires. Their events fire even when notify is
    // false, because TurnedOn uses SetIsOn.
    if (on && toggleGroup)
        toggleGroup->TurnedOn(this);
    if (notify)
        onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable())
        return;
    // Guards clicks only; code can still turn the last toggle off.
    if (on && toggleGroup && !toggleGroup->allowSwitchOff)
        return;
    SetIsOn(!on);
}

void ToggleGroup::Register(Toggle* t) {
    if (std::none_of(toggles.begin(), toggles.end(), [&](const Ref<Toggle>& r) { return r.Get() == t; }))
        toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also drops references whose toggle is gone.
    toggles.erase(std::remove_if(toggles.begin(), toggles.end(),
                                 [&](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
                  toggles.end());
}

void ToggleGroup::TurnedOn(Toggle* t) {
    // Walks a copy, because a listener may join or leave the group and change the list during the
    // loop.
    for (const Ref<Toggle>& other : std::vector<Ref<Toggle>>(toggles))
        if (other && other.Get() != t && other->isOn())
            other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (const Ref<Toggle>& t : toggles)
        if (t && t->isOn())
            return t.Get();
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
    // Ignores allowSwitchOff, and copies the list for the same reason as TurnedOn.
    for (const Ref<Toggle>& t : std::vector<Ref<Toggle>>(toggles))
        if (t)
            t->SetIsOn(false);
}

} // namespace Engine
