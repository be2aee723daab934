// Finds what a player would call a broken screen: a visible text that is cut, that leaves its panel or the
// screen, or that lies on another visible text or on a button.
#pragma once

#include <string>
#include <vector>

namespace Engine {

class RenderDevice;
class SceneManager;
class SceneObject;

struct LayoutFault {
    // Object paths ("Menus/LiveShop/Image/Note"); second is empty for a fault of one object.
    std::string first;
    std::string second;
    std::string what; // "overlaps", "is cut", "leaves its panel", "leaves the screen"
    std::string Describe() const;
};

// A text as the player sees it: its object, the object's path and the words without rich-text tags.
struct ShownLabel {
    SceneObject* object = nullptr;
    std::string path;
    std::string text;
};

class LayoutCheck {
public:
    // The canvases as the renderer draws them, measured with the device's fonts. Whatever lies under a
    // full-screen backdrop drawn later (a modal's dim, a screen's background) is out of play and not checked.
    static std::vector<LayoutFault> Find(SceneManager& scenes, RenderDevice& device);
    // The texts Find judges: visible, on screen and not under a backdrop, in drawing order.
    static std::vector<ShownLabel> ShownTexts(SceneManager& scenes, RenderDevice& device);
    // The first few faults in one line, or empty when there are none.
    static std::string Describe(const std::vector<LayoutFault>& faults);
};

} // namespace Engine
