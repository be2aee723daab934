// The SDL2 render device: draws every frame into an off-screen software surface and, when a window is open,
// shows it there.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

namespace Engine {

struct SdlRenderOptions {
    int width = 720;
    int height = 1280;
    bool window = false;
    bool vsync = true;
    std::string title = "Tovaro";
    // Folders searched for fonts, in order, before the system DejaVu folder.
    std::string fontDir;
};

class SdlRenderDevice : public RenderDevice {
public:
    // Opening a window can fail (no display); Create then logs why and returns nullptr, and the caller
    // decides.
    static std::unique_ptr<SdlRenderDevice> Create(const SdlRenderOptions& options);
    ~SdlRenderDevice() override;

    int Width() const override;
    int Height() const override;
    TextureId CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba) override;
    TextureId LoadTexture(const std::string& path) override;
    TextSize TextureSizeOf(TextureId id) const override;
    TextureId Placeholder() override;
    void Clear(Rgba8 color) override;
    void DrawTexture(TextureId id, const PixelRect& dst, Rgba8 tint, float angle) override;
    void DrawTexturePart(TextureId id, const PixelRect& dst, float u0, float v0, float u1, float v1,
                         Rgba8 tint) override;
    void FillRect(const PixelRect& rect, Rgba8 color) override;
    TextSize MeasureText(const FontStyle& style, std::string_view text) override;
    int LineHeight(const FontStyle& style) override;
    void DrawText(const FontStyle& style, std::string_view text, float x, float y, Rgba8 color) override;
    void SetClip(const PixelRect* rect) override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba) override;
    bool SavePng(const std::string& path) override;
    void Present() override;

    bool HasWindow() const;
    // Window pixels to frame pixels, for pointer events when the window was resized.
    void WindowToFrame(float wx, float wy, float& fx, float& fy) const;
    // Cached rendered lines, for tests of the line cache.
    std::size_t CachedLineCount() const;

    struct Impl;

private:
    explicit SdlRenderDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace Engine
