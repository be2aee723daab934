// Draws the loaded scenes through the main camera: world drawables by sorting layer and order, then the
// canvases, each element through its own draw hook.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class SceneManager;

class SceneRenderer {
public:
    Color background{0.12f, 0.13f, 0.2f, 1};

    RenderStats Render(SceneManager& scenes, RenderDevice& device);
};

} // namespace Engine
