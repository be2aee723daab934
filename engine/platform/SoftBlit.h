// Software drawing into 32-bit RGBA frames: premultiplied-alpha bitmaps, nearest scaling, tint, clipped
// blends.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Pixels as 32-bit words, R in the low byte and alpha in the high byte, alpha premultiplied.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

struct IRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct FrameView {
    std::uint32_t* px;
    int w, h;
    int pitchWords;
    IRect clip;
};

class SoftBlit {
public:
    // From straight (not premultiplied) RGBA words.
    static Bitmap FromStraight(const std::uint32_t* rgba, int w, int h, int pitchWords);
    // The part src of a bitmap, resized (nearest) to w x h and multiplied by the tint (straight RGBA bytes).
    static Bitmap Resize(const Bitmap& from, const IRect& src, int w, int h, std::uint32_t tintRgba);
    // Blends a bitmap at (x, y), all channels scaled by alpha (0..255) first.
    static void Blend(FrameView& frame, const Bitmap& bitmap, int x, int y, int alpha = 255);
    // Fills a rectangle with a straight RGBA colour, blending when it is not opaque.
    static void Fill(FrameView& frame, const IRect& rect, std::uint32_t rgba);
};

} // namespace Engine
