/*
 * Turns colours, styled strings and bordered pictures into device calls. Text takes two steps:
 * LayoutText or FitText builds scaled runs and options and lets the layout code measure through
 * the device, then DrawPieces puts the resulting pieces at a position. Sizes and colours are
 * settled at layout time, position and fade at draw time, so one layout can be drawn again
 * elsewhere or fainter without measuring anew. Nothing is kept here between calls.
 */
#include "engine/render/DrawHelpers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RichText.h"
#include "engine/render/Sprite.h"

namespace Engine {

// alphaScale is applied before clamping, so a product above 1 ends as 255 instead of wrapping
// round in the byte. Values are rounded: 0.5 gives 127.5 and so 128.
Rgba8 DrawHelpers::ToRgba8(const Color& c, float alphaScale) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alphaScale)};
}

namespace {

std::vector<RichTextRun> RunsOf(const std::string& text, bool rich, const Color& color, int size, float scale,
                                bool bold) {
    const RichTextStyle base{DrawHelpers::ToRgba8(color), std::max(1, size), bold};
    std::vector<RichTextRun> runs =
        rich ? RichText::Parse(text, base) : std::vector<RichTextRun>{{text, base}};
    // Scaling comes after parsing so that it reaches sizes set by tags as well as the base size:
    // 20 at scale 1.5 becomes 30. The floor of 1 keeps a tiny scale from giving a size of 0.
    for (auto& run : runs)
        run.style.size = std::max(1, static_cast<int>(std::lround(run.style.size * scale)));
    return runs;
}

TextLayoutOptions OptionsOf(const std::string& font, float w, float h, int hAlign, int vAlign, bool wrap) {
    TextLayoutOptions options;
    options.width = w;
    options.height = h;
    options.horizontal = hAlign;
    options.vertical = vAlign;
    options.wrap = wrap;
    options.fontFile = font;
    return options;
}

} // namespace

TextLayoutResult DrawHelpers::LayoutText(RenderDevice& device, const std::string& text, bool rich,
                                         const Color& color, int size, float scale, bool bold,
                                         const std::string& font, float w, float h, int hAlign, int vAlign,
                                         bool wrap) {
    return TextLayout::Layout(
        RunsOf(text, rich, color, size, scale, bold), OptionsOf(font, w, h, hAlign, vAlign, wrap),
        [&](const FontStyle& f, std::string_view s) { return device.MeasureText(f, s); },
        [&](const FontStyle& f) { return device.LineHeight(f); });
}

FittedText DrawHelpers::FitText(RenderDevice& device, const std::string& text, bool rich, const Color& color,
                                int size, float scale, bool bold, const std::string& font, float w, float h,
                                int hAlign, int vAlign, bool wrap, int minSize) {
    // The runs are already in pixels, so the lower limit is scaled and rounded the same way: a
    // minSize of 10 at scale 1.5 stops the shrinking at 15.
    const int floor = std::max(1, static_cast<int>(std::lround(static_cast<float>(minSize) * scale)));
    return TextFit::Layout(
        RunsOf(text, rich, color, size, scale, bold), OptionsOf(font, w, h, hAlign, vAlign, wrap), floor,
        [&](const FontStyle& f, std::string_view s) { return device.MeasureText(f, s); },
        [&](const FontStyle& f) { return device.LineHeight(f); });
}

void DrawHelpers::DrawPieces(RenderDevice& device, const TextLayoutResult& layout, float x, float y,
                             float alpha) {
    for (const TextPiece& p : layout.pieces) {
        Rgba8 c = p.color;
        // The fade multiplies the piece's own alpha, so translucent text stays translucent: 200 at
        // half fade gives 100.
        c.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(alpha, 0.0f, 1.0f)));
        device.DrawText(p.font, p.text, x + p.x, y + p.y, c);
    }
}

void DrawHelpers::DrawSliced(RenderDevice& device, TextureId tex, const Sprite& sprite, const PixelRect& dst,
                             float scale, Rgba8 color) {
    // A sprite without width or height would otherwise divide by zero in the next step.
    const float tw = static_cast<float>(std::max(1, sprite.width())),
                th = static_cast<float>(std::max(1, sprite.height()));
    const float bu = sprite.border / tw, bv = sprite.border / th;
    // Limited to half the target so that opposite corners meet instead of crossing: a border of 12
    // at scale 2 wants 24, but on a target 30 wide it gets 15 and the middle column vanishes.
    const float b = std::min({sprite.border * scale, dst.w / 2, dst.h / 2});
    // Whole pixels, so neighbouring pieces neither gap nor overlap.
    auto r = [](float v) { return std::round(v); };
    const float xs[4] = {r(dst.x), r(dst.x + b), r(dst.x + dst.w - b), r(dst.x + dst.w)};
    const float ys[4] = {r(dst.y), r(dst.y + b), r(dst.y + dst.h - b), r(dst.y + dst.h)};
    // Texture cuts come from the unscaled border: 8 on a 32 pixel picture gives 0, 0.25, 0.75 and
    // 1, whatever the target size.
    const float us[4] = {0, bu, 1 - bu, 1};
    const float vs[4] = {0, bv, 1 - bv, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const PixelRect piece{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Columns or rows that closed up are skipped; with a border of 0 just the centre piece
            // is left.
            if (piece.w <= 0 || piece.h <= 0)
                continue;
            device.DrawTexturePart(tex, piece, us[col], vs[row], us[col + 1], vs[row + 1], color);
        }
}

} // namespace Engine
