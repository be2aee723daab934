// A drop-down list: shows the chosen option; a click opens the options above everything, a choice closes it.
#pragma once

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class SceneObject;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    Event<int> onValueChanged;

    // Look of the opened list.
    float itemHeight = 60;
    int fontSize = 26;
    Color listColor = Color::White();
    Color itemTextColor{0.15f, 0.15f, 0.2f, 1};
    Color selectedItemColor{0.85f, 0.92f, 1, 1};

    int value() const { return current; }
    // Out-of-range values are clamped to the options (or -1 without any).
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& more);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }
    // The opened list's object (for tests and the driver): "Dropdown List" under the canvas.
    SceneObject* ListObject() const { return list.Get(); }

    void OnPointerClick(const PointerEventData& data) override;
    void Start() override;
    void OnDisable() override;

private:
    void Apply(int v, bool notify);
    int current = 0;
    Ref<SceneObject> list;
};

} // namespace Engine
