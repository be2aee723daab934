/*
 * Draws a label at its object's device position, with the font size worked out from the view's
 * scale at each draw, and counts it in the stats.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawHelpers.h"
#include "engine/scene/Transform.h"

namespace Engine {

void TextMesh::DrawWorld(const WorldView& view) const {
    const Vector2 c = view.ToDevice(transform().Position());
    // At 100 pixels per unit, 0.4 gives 40; a tiny result is raised to 1.
    const int px = std::max(1, static_cast<int>(std::lround(characterSize * view.pixelsPerUnit)));
    auto layout = DrawHelpers::LayoutText(view.device, text, true, color, px, 1, bold, "DejaVuSans.ttf", 0, 0,
                                          1, 1, false);
    DrawHelpers::DrawPieces(view.device, layout, c.x, c.y, 1);
    ++view.stats.texts;
}

} // namespace Engine
