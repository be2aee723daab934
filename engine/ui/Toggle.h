// A check box or radio button; in a group, turning one on turns the others off.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class SceneObject;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Shown while on (the check mark).
    Ref<SceneObject> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // Joins (or with nullptr leaves) a group; joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const;

    void OnPointerClick(const PointerEventData& data) override;
    void Awake() override;
    void OnDestroy() override;

private:
    void Apply(bool value, bool notify);
    bool on = false;
    Ref<ToggleGroup> toggleGroup;
};

class ToggleGroup : public Component {
public:
    // When false, clicking the toggle that is on keeps it on, so one stays chosen.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;
    void SetAllTogglesOff();
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void TurnedOn(Toggle* t);
    std::vector<Ref<Toggle>> toggles;
};

} // namespace Engine
