// Turns rich-text markup (<color>, <size>, <b>, nested) into styled runs; a tag that is bad or never closed
// stays as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace Engine {

struct RichTextStyle {
    Rgba8 color;
    int size = 24;
    bool bold = false;
    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextRun {
    std::string text;
    RichTextStyle style;
    bool operator==(const RichTextRun&) const = default;
};

class RichText {
public:
    // Adjacent runs of the same style are merged; empty runs are dropped.
    static std::vector<RichTextRun> Parse(std::string_view markup, const RichTextStyle& base);
    // The text without its valid tags, as the player reads it.
    static std::string PlainText(std::string_view markup);
    // "#rrggbb", "#rrggbbaa" or a colour name (red, green, blue, white, black, yellow, orange, ...).
    static bool ParseColor(std::string_view value, Rgba8& out);
};

} // namespace Engine
