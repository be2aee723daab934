/*
 * Draws into small off-screen devices, reads the frame back as RGBA bytes and checks single
 * pixels, text coverage, clipping, the fallbacks for missing files and PNG saving. Tests create a
 * device with OffScreen, draw, call ReadPixels and look pixels up with At, which needs the same
 * width the device was made with.
 */
#include "engine/platform/SdlRenderDevice.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "tests/support/TestPaths.h"

using namespace Engine;

namespace {

std::unique_ptr<SdlRenderDevice> OffScreen(int w = 64, int h = 48) {
    SdlRenderOptions o;
    o.width = w;
    o.height = h;
    return SdlRenderDevice::Create(o);
}

// Rows are tightly packed from the top, four bytes a pixel: (5, 44) at width 64 starts at byte (44
// * 64 + 5) * 4 = 11284. Neither x nor y is checked against the frame.
Rgba8 At(const std::vector<std::uint8_t>& px, int w, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// Comparing as text makes a failed check print the channels as readable numbers.
std::string Str(Rgba8 c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

} // namespace

TEST(SdlRenderDeviceTest, DrawsRectsAndTintedTexturesAtTheirPixels) {
    auto dev = OffScreen();
    ASSERT_TRUE(dev);
    const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
    // The texture is plain white, so the tint alone decides the colour on screen.
    const TextureId tex = dev->CreateTexture(4, 4, white);
    dev->Clear({0, 0, 40, 255});
    dev->FillRect({10, 10, 10, 10}, {255, 0, 0, 255});
    dev->DrawTexture(tex, {30, 5, 20, 20}, {0, 200, 0, 255}, 0);
    dev->FillRect({0, 40, 64, 8}, {255, 255, 255, 128}); // half-transparent over the clear colour
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(dev->ReadPixels(px));
    // The red square covers x 10 to 19 and the stretched texture x 30 to 49, so 9 and 51 must
    // still show the clear colour.
    struct Row {
        int x, y;
        Rgba8 expected;
    } rows[] = {
        {0, 0, {0, 0, 40, 255}},    {15, 15, {255, 0, 0, 255}}, {9, 15, {0, 0, 40, 255}},
        {40, 15, {0, 200, 0, 255}}, {51, 15, {0, 0, 40, 255}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(Str(At(px, 64, r.x, r.y)), Str(r.expected)) << r.x << "," << r.y;
    // At alpha 128, red is 255 * 128 / 255 = 128 and blue is 128 + 40 * 127 / 255, about 148. The
    // tolerance of 2 allows for rounding.
    const Rgba8 blended = At(px, 64, 5, 44);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 148, 2);
}

TEST(SdlRenderDeviceTest, ClipDropsDrawingOutsideIt) {
    auto dev = OffScreen();
    dev->Clear({0, 0, 0, 255});
    // Keeps columns 0 to 31, so of the two probes x = 10 is painted and x = 40 is not.
    PixelRect clip{0, 0, 32, 48};
    dev->SetClip(&clip);
    dev->FillRect({0, 0, 64, 48}, {255, 255, 255, 255});
    dev->SetClip(nullptr);
    std::vector<std::uint8_t> px;
    dev->ReadPixels(px);
    EXPECT_EQ(At(px, 64, 10, 10).r, 255);
    EXPECT_EQ(At(px, 64, 40, 10).r, 0);
}

TEST(SdlRenderDeviceTest, TextDrawsInItsColourAndLinesAreCached) {
    auto dev = OffScreen(200, 60);
    dev->Clear({0, 0, 0, 255});
    const FontStyle font{"DejaVuSans.ttf", 40, true};
    const TextSize size = dev->MeasureText(font, "HH");
    EXPECT_GT(size.w, 40);
    EXPECT_GE(size.h, 40);
    dev->DrawText(font, "HH", 0, 0, {0, 255, 0, 255});
    dev->DrawText(font, "HH", 0, 0,
                  {0, 255, 0, 128}); // same line, only more transparent: drawn again from the cache
    // Alpha is not part of what tells cached lines apart, so a fading text does not add an entry
    // at each step.
    EXPECT_EQ(dev->CachedLineCount(), 1u);
    // Wipes the two overlapping draws so that only the next two are counted; the cached line
    // survives the clear.
    dev->Clear({0, 0, 0, 255});
    dev->DrawText(font, "HH", 0, 0, {0, 255, 0, 255});
    dev->DrawText(font, "HH", 100, 0, {0, 0, 255, 255});
    // The green line is reused, while the same words in blue take a second entry.
    EXPECT_EQ(dev->CachedLineCount(), 2u);
    std::vector<std::uint8_t> px;
    dev->ReadPixels(px);
    int green = 0, blue = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const Rgba8 c = At(px, 200, x, y);
            // The thresholds leave out the soft edges of the letters and count only nearly solid
            // pixels.
            if (x < 100 && c.g > 200 && c.r < 30)
                ++green;
            if (x >= 100 && c.b > 200 && c.r < 30)
                ++blue;
        }
    EXPECT_GT(green, 100);
    // The same glyphs, shifted by 100 columns, must cover the same number of pixels.
    EXPECT_EQ(green, blue);
}

TEST(SdlRenderDeviceTest, MissingSpriteAndFontGiveAPlaceholderAndOneErrorEach) {
    LogCapture log;
    auto dev = OffScreen();
    const TextureId a = dev->LoadTexture("/nonexistent/sprite.png");
    // The second load of the same path must return the placeholder without logging again.
    const TextureId b = dev->LoadTexture("/nonexistent/sprite.png");
    EXPECT_EQ(a, dev->Placeholder());
    EXPECT_EQ(a, b);
    dev->Clear({0, 0, 0, 255});
    dev->DrawTexture(a, {0, 0, 64, 48}, {255, 255, 255, 255}, 0);
    std::vector<std::uint8_t> px;
    dev->ReadPixels(px);
    // The placeholder is solid magenta at this pixel, which makes a missing sprite easy to spot.
    EXPECT_EQ(Str(At(px, 64, 1, 1)), Str(Rgba8{255, 0, 255, 255}));
    std::size_t spriteErrors = 0;
    for (const auto& line : log.Lines())
        if (line.level == LogLevel::Error &&
            line.text.starts_with("Sprite could not be loaded: /nonexistent/sprite.png"))
            ++spriteErrors;
    EXPECT_EQ(spriteErrors, 1u);

    const FontStyle missing{"NoSuchFont.ttf", 20, false};
    EXPECT_GT(dev->MeasureText(missing, "abc").w, 0); // falls back to DejaVu Sans
    // Another size of the same missing font adds no second message: the report is made once per
    // font name.
    dev->MeasureText(FontStyle{"NoSuchFont.ttf", 30, false}, "abc");
    EXPECT_EQ(log.Count("Font not found: NoSuchFont.ttf (drawing with DejaVuSans.ttf)"), 1u);
}

TEST(SdlRenderDeviceTest, SavesTheFrameAsPng) {
    auto dev = OffScreen();
    dev->Clear({1, 2, 3, 255});
    const auto dir = TestSupport::FreshTempDir("png");
    const auto path = (dir / "sub" / "frame.png").string();
    // The folder "sub" does not exist yet, so SavePng has to create it.
    ASSERT_TRUE(dev->SavePng(path));
    // A PNG's signature, header, end chunk and an empty data chunk take 57 bytes, so a larger file
    // must hold some pixel data.
    EXPECT_GT(std::filesystem::file_size(path), 60u);
    // Read back through the same loader sprites use.
    const TextureId id = dev->LoadTexture(path);
    EXPECT_NE(id, dev->Placeholder());
    EXPECT_EQ(dev->TextureSizeOf(id).w, 64);
}
