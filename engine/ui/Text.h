// A UI label on a scene object: its text (rich-text markup by default), colour, size and alignment.
#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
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
    // Labels let the pointer through to the button or panel behind them unless asked otherwise.
    bool raycastTarget = false;

    // With the caret of the input field it shows, when that field has the focus.
    void DrawUi(const UiView& view) const override;
};

} // namespace Engine
