// Walks every visible UI object of the loaded scenes in drawing order, with its rectangle, clip and alpha.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace Engine {

class Canvas;
class SceneManager;
class SceneObject;

struct UiVisit {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    UiRect rect;          // canvas units
    UiRect clip;          // canvas units; everything drawn or hit is inside it
    float alpha = 1;      // product of the CanvasGroups above and on the object
    bool raycasts = true; // false under a CanvasGroup that does not block raycasts
    bool interactable = true;
    int depth = 0;
};

class UiTraversal {
public:
    // Root canvases in drawing order: by sortingOrder, then in scene order (active scene, then persistent).
    static std::vector<Canvas*> Canvases(SceneManager& scenes);
    // Parents before children, siblings in order. Returning false from the visitor skips the object's
    // children.
    static void Walk(SceneManager& scenes, const std::function<bool(const UiVisit&)>& visit);
    // The same walk for one canvas.
    static void WalkCanvas(Canvas& canvas, const std::function<bool(const UiVisit&)>& visit);
};

} // namespace Engine
