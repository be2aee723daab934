// A UI label on a scene object: its text (rich-text markup by default), colour, size and alignment.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/TextFit.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Component, public IUiDrawable {
public:
    std::string text;
    Color color{0.1f, 0.1f, 0.1f, 1.0f};
    int fontSize = 24;
    bool richText = true;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    // Font file name under data/fonts/ or the system DejaVu folder; a missing font falls back to DejaVu Sans.
    std::string font = "DejaVuSans.ttf";
    bool bold = false;
    // Long lines wrap at the rectangle's width instead of running past it.
    bool wrap = true;
    // A text too long for its rectangle wraps, shrinks down to this size, then is cut with an ellipsis;
    // 0 stands for two thirds of fontSize. Off, it runs past the rectangle (an input field's caret follows
    // the typed text).
    bool fitToRect = true;
    int minFontSize = 0;
    // Labels let the pointer through to the button or panel behind them unless asked otherwise.
    bool raycastTarget = false;

    // The size a long text may shrink to, in the text's units.
    int FloorSize() const;
    // The text as it is drawn in a rectangle of w x h device pixels, scale pixels per text unit.
    FittedText Fit(RenderDevice& device, float scale, float w, float h) const;

    // With the caret of the input field it shows, when that field has the focus.
    void DrawUi(const UiView& view) const override;
};

} // namespace Engine
