// A rectangle in canvas units: x, y its bottom-left corner, y up.
#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"

namespace Engine {

struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vector2 Center() const { return {x + w / 2, y + h / 2}; }
    UiRect Intersect(const UiRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const UiRect&) const = default;
};

} // namespace Engine
