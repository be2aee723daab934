/*
 * Writes a tiny PNG with SDL_image, decodes its bytes from memory and compares every channel; then
 * feeds in bytes that are no picture and expects an error with a text.
 */
#include "engine/platform/SdlImageDecoder.h"

#include "tests/support/TestPaths.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

using Engine::SdlImageDecoder;

TEST(SdlImageDecoder, DecodesAPngIntoRgbaRowsTopToBottom) {
    // RGBA32 means the bytes lie as R, G, B, A in memory on either endianness, so the colours can
    // be copied in as they are.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    // The half-transparent pixel shows that colour is not multiplied by alpha: 10 must come back
    // as 10, not 5.
    const Uint8 colours[4][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {10, 20, 30, 128}};
    for (int i = 0; i < 4; ++i)
        std::memcpy(pixels + (i / 2) * surface->pitch + (i % 2) * 4, colours[i], 4);
    const auto file = TestSupport::FreshTempDir("decoder") / "four.png";
    ASSERT_EQ(IMG_SavePNG(surface, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});

    auto decoded = SdlImageDecoder::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << decoded.ErrorText();
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->height, 2);
    // 2 x 2 pixels of 4 bytes, with no padding between rows.
    ASSERT_EQ(decoded->rgba.size(), 16u);
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(decoded->rgba[i * 4 + c], colours[i][c]) << "pixel " << i << " channel " << c;
}

// Covers no bytes at all, text in place of an image, and a PNG signature cut after six of its
// eight bytes.
TEST(SdlImageDecoder, BytesThatAreNoPictureAreAnError) {
    for (const std::string& bytes :
         {std::string(), std::string("<html>not found</html>"), std::string("\x89PNG\r\n", 6)}) {
        auto decoded = SdlImageDecoder::Decode(bytes);
        EXPECT_FALSE(decoded.Ok()) << bytes;
        EXPECT_FALSE(decoded.ErrorText().empty());
    }
}
