// Draws the loaded scenes through the main camera: world sprites by sorting layer and order, then the
// canvases.
#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class SceneManager;

struct RenderStats {
    int sprites = 0;
    int texts = 0;
    int images = 0;
    int particles = 0;
};

class SceneRenderer {
public:
    Color background{0.12f, 0.13f, 0.2f, 1};

    RenderStats Render(SceneManager& scenes, RenderDevice& device);

    static Rgba8 ToRgba8(const Color& c, float alphaScale = 1);
};

} // namespace Engine
