// Sizes and alphas of growing, fading pictures in coarse steps: the device keeps a scaled and tinted copy
// per size and tint, so stepped values reuse those copies from frame to frame and from effect to effect
// instead of scaling the picture anew every frame.
#pragma once

#include "engine/render/DrawHelpers.h"

#include <algorithm>
#include <cmath>

namespace Kit::View::DrawSteps {

// Pixels in whole steps, never below one step.
inline float Pixels(float pixels, float step = 4) {
    return std::max(step, std::round(pixels / step) * step);
}

// The colour drawn at alpha (in place of its own), the alpha in eighths.
inline Engine::Rgba8 Faded(Engine::Color c, float alpha) {
    return Engine::DrawHelpers::ToRgba8({c.r, c.g, c.b, std::round(std::clamp(alpha, 0.0f, 1.0f) * 8) / 8});
}

} // namespace Kit::View::DrawSteps
