// Source-over blending of premultiplied pixels: every alpha from clear to opaque gives the exactly rounded
// result, a clear pixel leaves the frame as it was, an opaque one replaces it, and the clip holds.
#include "engine/platform/SoftBlit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Engine::Bitmap;
using Engine::FrameView;
using Engine::SoftBlit;

std::uint32_t Pixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

std::uint32_t Channel(std::uint32_t px, int i) {
    return (px >> (8 * i)) & 255;
}

// s + d * (255 - a) / 255, rounded to nearest, channel by channel.
std::uint32_t Reference(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    std::uint32_t out = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t v = Channel(s, i) + (Channel(d, i) * (255 - a) * 2 + 255) / 510;
        out |= v << (8 * i);
    }
    return out;
}

TEST(SoftBlit, EveryAlphaBlendsToTheRoundedSum) {
    const std::vector<std::uint32_t> under = {Pixel(0, 0, 0, 0), Pixel(255, 255, 255, 255),
                                              Pixel(12, 200, 99, 255), Pixel(40, 30, 20, 60)};
    for (std::uint32_t a = 0; a <= 255; ++a) {
        // Premultiplied: no channel above the alpha.
        const std::uint32_t s = Pixel(a, a / 2, a / 3, a);
        Bitmap bitmap{static_cast<int>(under.size()), 1, std::vector<std::uint32_t>(under.size(), s)};
        std::vector<std::uint32_t> frame = under;
        FrameView view{frame.data(),
                       static_cast<int>(frame.size()),
                       1,
                       static_cast<int>(frame.size()),
                       {0, 0, static_cast<int>(frame.size()), 1}};
        SoftBlit::Blend(view, bitmap, 0, 0);
        for (std::size_t i = 0; i < under.size(); ++i) {
            ASSERT_EQ(frame[i], Reference(s, under[i])) << "alpha " << a << " over pixel " << i;
        }
    }
}

TEST(SoftBlit, ClearKeepsOpaqueReplacesAndTheClipHolds) {
    const std::uint32_t d = Pixel(10, 20, 30, 255), red = Pixel(255, 0, 0, 255);
    Bitmap bitmap{3, 1, {0, red, red}};
    std::vector<std::uint32_t> frame(4, d);
    FrameView view{frame.data(), 4, 1, 4, {0, 0, 2, 1}};
    SoftBlit::Blend(view, bitmap, 0, 0);
    EXPECT_EQ(frame[0], d) << "a clear pixel";
    EXPECT_EQ(frame[1], red) << "an opaque pixel";
    EXPECT_EQ(frame[2], d) << "outside the clip";
    SoftBlit::Fill(view, {0, 0, 4, 1}, Pixel(0, 0, 0, 0));
    EXPECT_EQ(frame[0], d) << "a clear fill";
}

} // namespace
