// Lays styled runs out in a rectangle: line breaks, word wrap at the width, horizontal and vertical
// alignment.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RichText.h"

namespace Engine {

struct TextPiece {
    std::string text;
    FontStyle font;
    Rgba8 color;
    float x = 0, y = 0; // top-left of the piece, relative to the rectangle's top-left, y down
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    float width = 0, height = 0; // of the laid-out block
};

// 0, 1, 2 = left/top, centre, right/bottom.
struct TextLayoutOptions {
    float width = 0, height = 0;
    int horizontal = 1, vertical = 1;
    bool wrap = true;
    std::string fontFile = "DejaVuSans.ttf";
};

class TextLayout {
public:
    using Measure = std::function<TextSize(const FontStyle&, std::string_view)>;
    using LineHeight = std::function<int(const FontStyle&)>;

    static TextLayoutResult Layout(const std::vector<RichTextRun>& runs, const TextLayoutOptions& options,
                                   const Measure& measure, const LineHeight& lineHeight);
};

} // namespace Engine
