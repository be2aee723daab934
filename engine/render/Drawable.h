// The draw hooks a component implements to be drawn: in the world by the main camera, or inside a canvas.
#pragma once

#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class Camera;
class SceneObject;

// What one frame drew; every drawable counts what it puts on the device.
struct RenderStats {
    int sprites = 0;
    int texts = 0;
    int images = 0;
    int particles = 0;
};

// The main camera's projection onto the device.
struct WorldView {
    RenderDevice& device;
    const Camera& camera;
    float screenHeight = 0;
    float pixelsPerUnit = 1;
    RenderStats& stats;

    // A world point in device pixels (top-left origin).
    Vector2 ToDevice(Vector3 world) const;
};

// One UI element's place on the device, with what its canvas and groups impose on it.
struct UiView {
    RenderDevice& device;
    PixelRect rect;      // the element, in device pixels
    PixelRect clip;      // the clip set on the device while the element draws
    float scale = 1;     // device pixels per canvas unit
    float alpha = 1;     // the product of the CanvasGroups above and on the element
    SceneObject& object; // the element's object, for siblings that change how it draws
    RenderStats& stats;
};

// World drawables sort by layer, then order, then the order they were found in.
struct WorldSorting {
    std::string_view layerName;
    int order = 0;
};

class IWorldDrawable {
public:
    virtual ~IWorldDrawable() = default;
    virtual WorldSorting Sorting() const = 0;
    virtual void DrawWorld(const WorldView& view) const = 0;
};

class IUiDrawable {
public:
    virtual ~IUiDrawable() = default;
    virtual void DrawUi(const UiView& view) const = 0;
};

} // namespace Engine
