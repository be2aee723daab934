/*
 * Draws on the CPU into a frame of 32-bit words. FromStraight premultiplies pixels once, Resize
 * cuts, scales and tints a bitmap, and Blend and Fill put the result into the frame through Over.
 * Both clip first, and only against the frame's clip, so that rectangle must lie inside the
 * frame's memory. Over counts on colour channels that never exceed alpha, which the premultiplying
 * and tinting steps preserve.
 */
#include "engine/platform/SoftBlit.h"

#include <algorithm>

namespace Engine {

namespace {

inline std::uint32_t Premultiply(std::uint32_t c) {
    const std::uint32_t a = c >> 24;
    if (a == 255)
        return c;
    if (a == 0)
        return 0;
    // Adding 127 before dividing rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    auto mul = [a](std::uint32_t v) { return (v * a + 127) / 255; };
    return (a << 24) | (mul((c >> 16) & 255) << 16) | (mul((c >> 8) & 255) << 8) | mul(c & 255);
}

// Every channel of a premultiplied pixel times k/255.
inline std::uint32_t Scale(std::uint32_t c, std::uint32_t k) {
    // Two channels share one word, each with 16 bits of room. The largest sum, 255 * 255 + 128 +
    // 254 = 65407, still fits, so nothing carries into the neighbour. Adding the high byte back
    // divides by 255 with rounding: 200 times 128 gives 25728, plus 100 is 25828, and the shift
    // leaves 100.
    std::uint32_t rb = (c & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((c >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    // Alpha and green already sit in the high bytes they belong in, so they are masked without
    // shifting back.
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

// Source over destination, source premultiplied. Without branches: scaling by 255 and by 0 is exact, so an
// opaque or a clear source needs no case of its own, and the loops over a row vectorize.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    // The plain addition cannot overflow a channel: s is at most its alpha, and the scaled d at
    // most 255 minus that alpha.
    return s + Scale(d, 255 - (s >> 24));
}

IRect Intersect(const IRect& a, const IRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

Bitmap SoftBlit::FromStraight(const std::uint32_t* rgba, int w, int h, int pitchWords) {
    Bitmap b{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.px[static_cast<std::size_t>(y) * w + x] = Premultiply(rgba[y * pitchWords + x]);
    return b;
}

Bitmap SoftBlit::Resize(const Bitmap& from, const IRect& src, int w, int h, std::uint32_t tint) {
    Bitmap out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    if (from.w <= 0 || from.h <= 0 || src.w <= 0 || src.h <= 0)
        return out;
    // A tint is a straight colour: multiply the premultiplied channels by it and by its alpha.
    const std::uint32_t tr = tint & 255, tg = (tint >> 8) & 255, tb = (tint >> 16) & 255, ta = tint >> 24;
    const bool plain = tint == 0xffffffffu;
    std::vector<int> columns(w);
    // Samples at the centre of each target pixel: narrowing 4 columns to 2 reads columns 1 and 3,
    // and widening 2 to 4 reads 0, 0, 1, 1. The clamp repeats the edge pixels where src reaches
    // outside the bitmap.
    for (int x = 0; x < w; ++x)
        columns[x] = std::clamp(
            src.x + static_cast<int>((static_cast<long long>(2 * x + 1) * src.w) / (2LL * w)), 0, from.w - 1);
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(
            src.y + static_cast<int>((static_cast<long long>(2 * y + 1) * src.h) / (2LL * h)), 0, from.h - 1);
        const std::uint32_t* row = &from.px[static_cast<std::size_t>(sy) * from.w];
        std::uint32_t* dst = &out.px[static_cast<std::size_t>(y) * w];
        for (int x = 0; x < w; ++x) {
            const std::uint32_t c = row[columns[x]];
            if (plain) {
                dst[x] = c;
                continue;
            }
            const std::uint32_t r = ((c & 255) * tr + 127) / 255, g = (((c >> 8) & 255) * tg + 127) / 255;
            const std::uint32_t b = (((c >> 16) & 255) * tb + 127) / 255, a = c >> 24;
            // The tint's alpha scales all four channels, which keeps the pixel premultiplied.
            dst[x] = Scale((a << 24) | (b << 16) | (g << 8) | r, ta);
        }
    }
    return out;
}

void SoftBlit::Blend(FrameView& frame, const Bitmap& bitmap, int x, int y, int alpha) {
    if (alpha <= 0)
        return;
    const IRect area = Intersect({x, y, bitmap.w, bitmap.h}, frame.clip);
    if (area.w <= 0 || area.h <= 0)
        return;
    const std::uint32_t k = static_cast<std::uint32_t>(std::min(alpha, 255));
    for (int row = area.y; row < area.y + area.h; ++row) {
        // Skips what the clip cut off: with x = -3 and a clip starting at 0, each row is read from
        // its column 3.
        const std::uint32_t* s = &bitmap.px[static_cast<std::size_t>(row - y) * bitmap.w + (area.x - x)];
        std::uint32_t* d = frame.px + static_cast<std::size_t>(row) * frame.pitchWords + area.x;
        if (k == 255) {
            for (int i = 0; i < area.w; ++i)
                d[i] = Over(s[i], d[i]);
        } else {
            for (int i = 0; i < area.w; ++i)
                d[i] = Over(Scale(s[i], k), d[i]);
        }
    }
}

void SoftBlit::Fill(FrameView& frame, const IRect& rect, std::uint32_t rgba) {
    const IRect area = Intersect(rect, frame.clip);
    if (area.w <= 0 || area.h <= 0 || (rgba >> 24) == 0)
        return;
    const std::uint32_t c = Premultiply(rgba);
    for (int row = area.y; row < area.y + area.h; ++row) {
        std::uint32_t* d = frame.px + static_cast<std::size_t>(row) * frame.pitchWords + area.x;
        if ((c >> 24) == 255)
            std::fill(d, d + area.w, c);
        else
            for (int i = 0; i < area.w; ++i)
                d[i] = Over(c, d[i]);
    }
}

} // namespace Engine
