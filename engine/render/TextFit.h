// Fits styled runs into a rectangle: laid out at their size when they fit, else shrunk towards a floor size,
// else cut with an ellipsis at the floor size, so a long text never runs past its rectangle.
#pragma once

#include <vector>

#include "engine/render/TextLayout.h"

namespace Engine {

struct FittedText {
    TextLayoutResult layout;
    // The size the largest run was laid out at, in the runs' units (pixels for UI).
    int size = 0;
    bool shrunk = false;
    // Part of the text was left out and an ellipsis ends what is shown.
    bool cut = false;
};

class TextFit {
public:
    static constexpr const char* kEllipsis = "\xE2\x80\xA6";

    // minSize is the floor for the largest run (smaller runs keep their proportion); a rectangle without a
    // width or a height does not constrain that way.
    static FittedText Layout(const std::vector<RichTextRun>& runs, const TextLayoutOptions& options,
                             int minSize, const TextLayout::Measure& measure,
                             const TextLayout::LineHeight& lineHeight);
    // True when the laid-out block stays inside the rectangle of the options (half a pixel of slack).
    static bool Fits(const TextLayoutResult& layout, const TextLayoutOptions& options);
};

} // namespace Engine
