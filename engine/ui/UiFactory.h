// Builds the standard widgets (with their child objects and a consistent look) for composing scenes in code.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/InputField.h"

namespace Engine {

class Button;
class Canvas;
class Dropdown;
class Image;
class Scene;
class SceneObject;
class ScrollRect;
class Slider;
class Text;
class Toggle;

struct UiStyle {
    Color accent{0.16f, 0.5f, 0.95f, 1};
    Color panel{1, 1, 1, 1};
    Color field{0.95f, 0.96f, 0.98f, 1};
    Color border{0.8f, 0.83f, 0.88f, 1};
    Color text{0.13f, 0.14f, 0.2f, 1};
    Color hint{0.55f, 0.57f, 0.63f, 1};
    Color onAccent{1, 1, 1, 1};
    int fontSize = 28;
    int radius = 18;
};

class UiFactory {
public:
    static UiStyle style;

    // A screen canvas at the root of the scene.
    static Canvas* CreateCanvas(Scene& scene, const std::string& name,
                                Vector2 referenceResolution = {720, 1280});
    // An object with a RectTransform under parent (filling it until placed).
    static SceneObject* CreateRect(SceneObject* parent, const std::string& name);
    static Image* CreatePanel(SceneObject* parent, const std::string& name, Color color, int radius = -1);
    static Text* CreateText(SceneObject* parent, const std::string& name, const std::string& text,
                            int fontSize = -1, Color color = Color::Clear());
    static Button* CreateButton(SceneObject* parent, const std::string& name, const std::string& label,
                                Color color = Color::Clear());
    static Toggle* CreateToggle(SceneObject* parent, const std::string& name, const std::string& label,
                                bool on, bool round = false);
    static Dropdown* CreateDropdown(SceneObject* parent, const std::string& name,
                                    const std::vector<std::string>& options);
    static Slider* CreateSlider(SceneObject* parent, const std::string& name, float min, float max,
                                float value);
    static InputField* CreateInputField(SceneObject* parent, const std::string& name,
                                        const std::string& placeholder,
                                        ContentType type = ContentType::Standard);
    // A clipped viewport with a vertical stack as content; add rows under ScrollContent(scroll).
    static ScrollRect* CreateScrollView(SceneObject* parent, const std::string& name);
    static SceneObject* ScrollContent(ScrollRect* scroll);
};

} // namespace Engine
