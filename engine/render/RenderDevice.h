// The drawing surface the engine renders through: textures, filled rectangles and text, in device pixels
// (top-left origin).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Rgba8 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Rgba8&) const = default;
};

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// 0 is "no texture"; drawing it draws the placeholder.
using TextureId = int;

struct FontStyle {
    std::string file = "DejaVuSans.ttf";
    int size = 24;
    bool bold = false;
    bool operator==(const FontStyle&) const = default;
};

struct TextSize {
    int w = 0, h = 0;
};

class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice() = default;

    // Unique per device ever created, so textures cached for one device are never used on another.
    std::uint64_t Serial() const { return serial; }

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Pixels are RGBA bytes, row by row, w*h*4 of them.
    virtual TextureId CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba) = 0;
    // A missing or unreadable file logs one error and returns the placeholder's id, so it shows on screen.
    virtual TextureId LoadTexture(const std::string& path) = 0;
    virtual TextSize TextureSizeOf(TextureId id) const = 0;
    virtual TextureId Placeholder() = 0;

    virtual void Clear(Rgba8 color) = 0;
    // Draws the whole texture stretched over dst, tinted and rotated (degrees, clockwise on screen) about its
    // centre.
    virtual void DrawTexture(TextureId id, const PixelRect& dst, Rgba8 tint, float angle = 0) = 0;
    // Draws a horizontal slice [u0,u1] x [v0,v1] (0..1) of the texture, used by filled images.
    virtual void DrawTexturePart(TextureId id, const PixelRect& dst, float u0, float v0, float u1, float v1,
                                 Rgba8 tint) = 0;
    virtual void FillRect(const PixelRect& rect, Rgba8 color) = 0;

    // One line of UTF-8 text; its pixel size is cached per font, size and string.
    virtual TextSize MeasureText(const FontStyle& style, std::string_view text) = 0;
    virtual int LineHeight(const FontStyle& style) = 0;
    virtual void DrawText(const FontStyle& style, std::string_view text, float x, float y, Rgba8 color) = 0;

    // Drawing outside the clip rectangle is dropped; nullptr clears it.
    virtual void SetClip(const PixelRect* rect) = 0;

    // The finished frame as RGBA bytes (Width()*Height()*4).
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba) = 0;
    virtual bool SavePng(const std::string& path) = 0;
    // Shows the frame in the window when there is one; off-screen it does nothing.
    virtual void Present() = 0;

private:
    std::uint64_t serial;
};

} // namespace Engine
