/*
 * Draws a sprite as a rectangle centred on its object's device position, or as a plain coloured
 * rectangle when it has no texture, and counts it in the view's stats.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/DrawHelpers.h"
#include "engine/scene/Transform.h"

namespace Engine {

void SpriteRenderer::DrawWorld(const WorldView& view) const {
    const Transform& t = transform();
    const Vector3 scale = t.LossyScale();
    // A negative scale still gives a positive size: 1 unit at scale -2 and 50 pixels per unit is
    // 100 pixels.
    const float w = size.x * std::fabs(scale.x) * view.pixelsPerUnit,
                h = size.y * std::fabs(scale.y) * view.pixelsPerUnit;
    const Vector2 c = view.ToDevice(t.Position());
    const TextureId tex = sprite ? sprite->Texture(view.device) : 0;
    const PixelRect r{c.x - w / 2, c.y - h / 2, w, h};
    if (tex)
        view.device.DrawTexture(tex, r, DrawHelpers::ToRgba8(color), -t.Rotation());
    else
        view.device.FillRect(r, DrawHelpers::ToRgba8(color));
    ++view.stats.sprites;
}

} // namespace Engine
