/*
 * Finds the enabled canvases of the active and persistent scenes and walks their object trees
 * depth first. Each visit hands down a copy of the parent's state, so rectangle, clip, alpha and
 * input flags gathered in one branch cannot leak into a sibling. The visitor's answer decides
 * whether the children follow.
 */
#include "engine/ui/UiTraversal.h"

#include <algorithm>

#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

bool Visit(SceneObject* object, UiVisit parent, Vector2 parentScale,
           const std::function<bool(const UiVisit&)>& visit) {
    if (!object->activeInHierarchy())
        return true;
    UiVisit v = parent;
    v.object = object;
    v.depth = parent.depth + 1;
    const Vector2 own{object->transform.localScale.x, object->transform.localScale.y};
    Vector2 scale{parentScale.x * own.x, parentScale.y * own.y};
    // An object with a Canvas keeps the rectangle it was handed, so a nested canvas fills its
    // parent's.
    if (auto* rt = object->GetComponent<RectTransform>(); rt && !object->GetComponent<Canvas>()) {
        v.rect = RectTransform::Resolve(parent.rect, rt->anchorMin, rt->anchorMax, rt->pivot,
                                        rt->anchoredPosition, rt->sizeDelta, parentScale, own);
    }
    if (auto* group = object->GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        v.alpha *= group->alpha;
        v.raycasts = v.raycasts && group->blocksRaycasts;
        v.interactable = v.interactable && group->interactable;
    }
    const bool descend = visit(v);
    // Applied after the visit, so a mask narrows the clip of its descendants but not its own.
    if (auto* mask = object->GetComponent<RectMask>(); mask && mask->enabled())
        v.clip = v.clip.Intersect(v.rect);
    if (!descend)
        return true;
    for (SceneObject* child : object->Children())
        Visit(child, v, scale, visit);
    return true;
}

void CollectCanvases(SceneObject* object, std::vector<Canvas*>& out) {
    if (!object->activeInHierarchy())
        return;
    if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas->enabled()) {
        out.push_back(canvas);
        // A disabled canvas is searched instead, so an enabled one below it counts as a root.
        return; // nested canvases draw as part of their parent
    }
    for (SceneObject* child : object->Children())
        CollectCanvases(child, out);
}

} // namespace

std::vector<Canvas*> UiTraversal::Canvases(SceneManager& scenes) {
    std::vector<Canvas*> canvases;
    for (SceneObject* root : scenes.GetActiveScene().GetRootObjects())
        CollectCanvases(root, canvases);
    for (SceneObject* root : scenes.PersistentScene().GetRootObjects())
        CollectCanvases(root, canvases);
    // The sort must be stable: on equal sortingOrder the active scene's canvases stay before the
    // persistent ones.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void UiTraversal::WalkCanvas(Canvas& canvas, const std::function<bool(const UiVisit&)>& visit) {
    UiVisit root;
    root.canvas = &canvas;
    root.rect = canvas.Rect();
    root.clip = root.rect;
    // Visit adds one, which puts the canvas object itself at depth 0.
    root.depth = -1;
    Visit(canvas.sceneObject(), root, {1, 1}, visit);
}

void UiTraversal::Walk(SceneManager& scenes, const std::function<bool(const UiVisit&)>& visit) {
    for (Canvas* canvas : Canvases(scenes))
        WalkCanvas(*canvas, visit);
}

} // namespace Engine
