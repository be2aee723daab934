// The drawing steps drawables share: colour to device bytes, styled text laid out and drawn, nine-slice
// panels.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextFit.h"
#include "engine/render/TextLayout.h"

namespace Engine {

class Sprite;

class DrawHelpers {
public:
    static Rgba8 ToRgba8(const Color& c, float alphaScale = 1);

    // size is in the text's own units (canvas units for UI); scale turns every run's size into pixels, so
    // <size=N> means the same units as the font size.
    static TextLayoutResult LayoutText(RenderDevice& device, const std::string& text, bool rich,
                                       const Color& color, int size, float scale, bool bold,
                                       const std::string& font, float w, float h, int hAlign, int vAlign,
                                       bool wrap);
    // The same layout fitted into w x h: shrunk down to minSize (in the text's own units) before it is cut
    // with an ellipsis.
    static FittedText FitText(RenderDevice& device, const std::string& text, bool rich, const Color& color,
                              int size, float scale, bool bold, const std::string& font, float w, float h,
                              int hAlign, int vAlign, bool wrap, int minSize);
    // The laid-out pieces with their top-left at x, y, faded by alpha.
    static void DrawPieces(RenderDevice& device, const TextLayoutResult& layout, float x, float y,
                           float alpha);

    // Nine pieces: corners at their size, edges stretched one way, the centre both ways.
    static void DrawSliced(RenderDevice& device, TextureId tex, const Sprite& sprite, const PixelRect& dst,
                           float scale, Rgba8 color);
};

} // namespace Engine
