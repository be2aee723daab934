/*
 * Draws one frame: clears the device, draws the world through the main camera, then the canvases
 * over it. World drawables are first gathered from the active and persistent scenes into one list
 * and sorted, while each canvas is walked and drawn in the order of its tree. One RenderStats is
 * handed through both passes and returned.
 */
#include "engine/present/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/render/ClearColor.h"
#include "engine/render/DrawHelpers.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTraversal.h"

namespace Engine {

namespace {

struct WorldItem {
    int layer;
    int order;
    std::size_t sequence;
    const IWorldDrawable* drawable;
};

// A canvas and all below it draw with the UI, not the world.
void CollectWorld(SceneObject* o, std::vector<WorldItem>& items) {
    // Returning here leaves out the children as well.
    if (!o->activeInHierarchy() || o->GetComponent<Canvas>())
        return;
    for (Component* c : o->Components()) {
        if (!c->isActiveAndEnabled())
            continue;
        if (auto* d = dynamic_cast<const IWorldDrawable*>(c)) {
            const WorldSorting sorting = d->Sorting();
            // The list's size before the push serves as a running number. It settles ties in the
            // sort, which is not stable by itself, so equal items draw in the order they were
            // gathered.
            items.push_back({SortingLayers::IndexOf(sorting.layerName), sorting.order, items.size(), d});
        }
    }
    for (SceneObject* child : o->Children())
        CollectWorld(child, items);
}

void RenderWorld(SceneManager& scenes, RenderDevice& device, const Camera& camera, RenderStats& stats) {
    std::vector<WorldItem> items;
    for (SceneObject* root : scenes.GetActiveScene().GetRootObjects())
        CollectWorld(root, items);
    // Gathered second, so on equal layer and order persistent objects draw over those of the
    // active scene.
    for (SceneObject* root : scenes.PersistentScene().GetRootObjects())
        CollectWorld(root, items);
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        return a.sequence < b.sequence;
    });
    const float screenH = static_cast<float>(device.Height());
    // Pixels per world unit: a height of 1080 with size 5 gives 1080 / 10 = 108. A size of zero or
    // less falls back to 1 and avoids the division.
    const float ppu = camera.orthographicSize > 0 ? screenH / (2 * camera.orthographicSize) : 1;
    const WorldView view{device, camera, screenH, ppu, stats};
    for (const WorldItem& item : items)
        item.drawable->DrawWorld(view);
}

// Canvas units (y up) to device pixels (y down).
PixelRect ToDevice(const UiRect& r, float scale, float height) {
    // The rectangle's top edge in canvas units becomes its y: with y 10, h 20, scale 2 and height
    // 1080, that is 1080 - 60 = 1020.
    return {r.x * scale, height - (r.y + r.h) * scale, r.w * scale, r.h * scale};
}

void RenderCanvas(Canvas& canvas, RenderDevice& device, RenderStats& stats) {
    const float scale = canvas.ScaleFactor();
    const float screenH = static_cast<float>(device.Height());
    // The clip last set, so that neighbours sharing one do not set it again.
    UiRect lastClip{-1, -1, -1, -1};
    UiTraversal::WalkCanvas(canvas, [&](const UiVisit& v) {
        if (v.alpha <= 0.001f)
            return false; // an invisible group hides its subtree
        const PixelRect clip = ToDevice(v.clip, scale, screenH);
        if (!(v.clip == lastClip)) {
            lastClip = v.clip;
            device.SetClip(&clip);
        }
        const UiView view{device, ToDevice(v.rect, scale, screenH), clip, scale, v.alpha, *v.object, stats};
        for (Component* c : v.object->Components()) {
            if (!c->enabled())
                continue;
            if (auto* d = dynamic_cast<const IUiDrawable*>(c))
                d->DrawUi(view);
        }
        return true;
    });
    // Lifts the last clip, which would otherwise still cut whatever is drawn next.
    device.SetClip(nullptr);
}

} // namespace

RenderStats SceneRenderer::Render(SceneManager& scenes, RenderDevice& device) {
    RenderStats stats;
    Camera::SetScreenSize(device.Width(), device.Height());
    device.SetClip(nullptr);
    Color clear = background;
    // A ClearColor on the main camera's object wins over the background.
    if (Camera* camera = Camera::main())
        if (auto* c = camera->GetComponent<ClearColor>())
            clear = c->color;
    device.Clear(DrawHelpers::ToRgba8(clear));

    // Without a main camera the world is skipped, but the canvases still draw.
    if (const Camera* camera = Camera::main())
        RenderWorld(scenes, device, *camera, stats);
    // Canvases, over the world.
    for (Canvas* canvas : UiTraversal::Canvases(scenes))
        RenderCanvas(*canvas, device, stats);
    return stats;
}

} // namespace Engine
