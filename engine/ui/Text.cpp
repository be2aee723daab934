/*
 * Lays out a label, draws it in its rectangle and adds the caret when the label shows a focused
 * input field. DrawUi takes its layout from Fit, which either lays the text out at its own size or
 * lets the fitting helper shrink it no further than FloorSize. Horizontal and Vertical split the
 * alignment into the two codes both paths use.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawHelpers.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"

namespace Engine {

namespace {

// 0, 1, 2 = left, centre, right.
int Horizontal(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
        return 0;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
        return 2;
    default:
        return 1;
    }
}

// 0, 1, 2 = top, middle, bottom.
int Vertical(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
        return 0;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
        return 2;
    default:
        return 1;
    }
}

} // namespace

int Text::FloorSize() const {
    // An explicit minimum above fontSize is capped, so fitting never has a floor larger than the
    // starting size.
    if (minFontSize > 0)
        return std::min(minFontSize, fontSize);
    // Integer division rounds down: 24 gives 16 and 25 also gives 16. A fontSize of 1 would give
    // 0, hence the lower bound.
    return std::max(1, fontSize * 2 / 3);
}

FittedText Text::Fit(RenderDevice& device, float scale, float w, float h) const {
    if (!fitToRect) {
        FittedText out;
        out.layout = DrawHelpers::LayoutText(device, text, richText, color, fontSize, scale, bold, font, w, h,
                                             Horizontal(alignment), Vertical(alignment), wrap);
        // Reports the size in whole device pixels, at least 1: 24 at scale 1.5 is 36.
        out.size = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
        return out;
    }
    return DrawHelpers::FitText(device, text, richText, color, fontSize, scale, bold, font, w, h,
                                Horizontal(alignment), Vertical(alignment), wrap, FloorSize());
}

void Text::DrawUi(const UiView& view) const {
    RenderDevice& device = view.device;
    const PixelRect& r = view.rect;
    // Used only for the caret, whose height follows the unshrunk font size.
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * view.scale)));
    const TextLayoutResult layout = Fit(device, view.scale, r.w, r.h).layout;
    DrawHelpers::DrawPieces(device, layout, r.x, r.y, view.alpha);
    ++view.stats.texts;
    // The caret of a focused input field, after the last character.
    if (auto* field = view.object.GetComponentInParent<InputField>();
        field && field->textComponent.Get() == this && field->CaretVisible()) {
        // Starting place for an empty field, which has no piece to follow: the left edge when
        // left-aligned, otherwise half the width, and centred vertically.
        float cx = r.x + (Horizontal(alignment) == 0 ? 0 : r.w / 2), cy = r.y + r.h / 2 - px / 2.0f;
        if (!layout.pieces.empty()) {
            const TextPiece& last = layout.pieces.back();
            // Measured with the last piece's own font, so the caret lands at the end of what was
            // drawn.
            cx = r.x + last.x + device.MeasureText(last.font, last.text).w;
            cy = r.y + last.y;
        }
        // At least 2 pixels wide, so it stays visible at small scales.
        device.FillRect({cx + 1, cy + 2, std::max(2.0f, view.scale * 2), px * 1.1f},
                        DrawHelpers::ToRgba8(color, view.alpha));
    }
}

} // namespace Engine
