/*
 * Draws the engine's 2-D frame in software into one RGBA surface and, when a window was asked for,
 * shows that surface through a streaming texture. Most drawing goes through SoftBlit on a
 * FrameView of the surface; rotated textures go through an SDL software renderer bound to the same
 * surface, so both paths share pixels and must keep their order. The clip in Impl applies to both,
 * and Clear resets it, so a frame starts with Clear, sets clips and draws, then ends with Present.
 * Reading back or saving uses the same surface and needs no window.
 */
#include "engine/platform/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/platform/PackedColor.h"
#include "engine/platform/SdlFonts.h"
#include "engine/platform/SdlTextures.h"
#include "engine/platform/SoftBlit.h"

namespace Engine {

namespace {

// Up to this many pixels, Blit asks the textures for a kept copy; a larger draw is resized anew on
// each call. A 1024 by 1024 draw is still within it.
constexpr long kVariantMaxPixels = 1024L * 1024L;

SDL_FRect ToSdl(const PixelRect& r) {
    return SDL_FRect{r.x, r.y, r.w, r.h};
}

} // namespace

// Owns every SDL object of the device. Pointers start null and the started flags false, so the
// destructor can also clean up after a Create that stopped halfway.
struct SdlRenderDevice::Impl {
    SdlRenderOptions options;
    SDL_Surface* frame = nullptr;
    SDL_Renderer* renderer = nullptr; // only for rotated draws, on the same frame
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    SDL_Texture* windowTexture = nullptr;
    bool videoStarted = false;
    bool ttfStarted = false;
    // In frame pixels, y down. A FrameView takes its value when View is called, so a view has to
    // be made after the clip is changed.
    IRect clip;
    SdlTextures textures;
    SdlFonts fonts;

    explicit Impl(const SdlRenderOptions& o) : options(o), fonts(o.fontDir) {}

    // Textures and fonts are cleared by hand because members are destroyed only after this body,
    // when the renderer and SDL_ttf are already gone. The software renderer goes before the
    // surface it draws on, and the window's texture and renderer go before the window.
    ~Impl() {
        // Textures before the renderer that made them, fonts before TTF_Quit.
        textures.Clear();
        fonts.Clear();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (frame)
            SDL_FreeSurface(frame);
        if (windowTexture)
            SDL_DestroyTexture(windowTexture);
        if (windowRenderer)
            SDL_DestroyRenderer(windowRenderer);
        if (window)
            SDL_DestroyWindow(window);
        if (ttfStarted)
            TTF_Quit();
        // SDL_Quit, not only the video subsystem, so the desktop-bus connection it opened is closed too.
        if (videoStarted)
            SDL_Quit();
    }

    FrameView View() {
        return FrameView{static_cast<std::uint32_t*>(frame->pixels), frame->w, frame->h, frame->pitch / 4,
                         clip};
    }

    // Drawn copies are cached at their pixel size and tint, so a steady frame only blends.
    void Blit(TextureId id, const IRect& src, const PixelRect& dst, Rgba8 tint) {
        id = textures.Resolve(id);
        // Both edges are rounded and the size is their difference, so rectangles that share an
        // edge leave no gap or overlap. With x 10.4 and w 5.2 the edges fall at 10 and 16, which
        // gives a width of 6, not 5.
        const int x = static_cast<int>(std::lround(dst.x)), y = static_cast<int>(std::lround(dst.y));
        const int w = static_cast<int>(std::lround(dst.x + dst.w)) - x,
                  h = static_cast<int>(std::lround(dst.y + dst.h)) - y;
        if (w <= 0 || h <= 0)
            return;
        FrameView view = View();
        if (static_cast<long>(w) * h <= kVariantMaxPixels) {
            SoftBlit::Blend(view, textures.VariantOf(id, src, w, h, tint), x, y);
            return;
        }
        // Larger than the frame could need: clip first, then resize only what shows.
        const Bitmap b = SoftBlit::Resize(textures.At(id).bitmap, src, w, h, Pack(tint));
        SoftBlit::Blend(view, b, x, y);
    }
};

// Each early return drops impl, whose destructor undoes just the steps that succeeded.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(const SdlRenderOptions& options) {
    auto impl = std::make_unique<Impl>(options);
    const int w = std::max(1, options.width), h = std::max(1, options.height);
    // The clamped size is stored back because Width() and Height() read it, and the clip and
    // ReadPixels depend on it matching the surface. A requested width of 0 becomes 1.
    impl->options.width = w;
    impl->options.height = h;
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text rendering could not start: ") + TTF_GetError());
        return nullptr;
    }
    impl->ttfStarted = true;
    // RGBA bytes, so reading a frame back is a copy.
    impl->frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    impl->clip = IRect{0, 0, w, h};
    if (impl->frame)
        impl->renderer = SDL_CreateSoftwareRenderer(impl->frame);
    // Catches both failures, since the renderer stays null when the surface could not be made.
    if (!impl->renderer) {
        Log::Error(std::string("Off-screen frame could not be created: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    if (options.window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("No display for a window: ") + SDL_GetError());
            return nullptr;
        }
        impl->videoStarted = true;
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (impl->window) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            impl->windowRenderer = SDL_CreateRenderer(impl->window, -1, flags);
            // Second try without demands, so a machine with no accelerated renderer still gets a
            // window; vsync is then not requested.
            if (!impl->windowRenderer)
                impl->windowRenderer = SDL_CreateRenderer(impl->window, -1, 0);
        }
        if (impl->windowRenderer) {
            // SDL scales the frame to the window and maps mouse events back to frame pixels, which
            // SdlEvents::Pump relies on.
            SDL_RenderSetLogicalSize(impl->windowRenderer, w, h);
            impl->windowTexture = SDL_CreateTexture(impl->windowRenderer, SDL_PIXELFORMAT_RGBA32,
                                                    SDL_TEXTUREACCESS_STREAMING, w, h);
        }
        // One check for three steps: the texture is null when the window, its renderer or the
        // texture itself failed.
        if (!impl->windowTexture) {
            Log::Error(std::string("Window could not be opened: ") + SDL_GetError());
            return nullptr;
        }
        // Enables the SDL_TEXTINPUT events that SdlEvents::Pump forwards as typed text.
        SDL_StartTextInput();
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(std::move(impl)));
}

SdlRenderDevice::SdlRenderDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderDevice::~SdlRenderDevice() = default;

int SdlRenderDevice::Width() const {
    return impl_->options.width;
}
int SdlRenderDevice::Height() const {
    return impl_->options.height;
}
bool SdlRenderDevice::HasWindow() const {
    return impl_->window != nullptr;
}
std::size_t SdlRenderDevice::CachedLineCount() const {
    return impl_->fonts.CachedLineCount();
}

TextureId SdlRenderDevice::CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba) {
    return impl_->textures.Create(w, h, rgba);
}

TextureId SdlRenderDevice::LoadTexture(const std::string& path) {
    return impl_->textures.Load(path);
}

TextSize SdlRenderDevice::TextureSizeOf(TextureId id) const {
    return impl_->textures.SizeOf(id);
}

TextureId SdlRenderDevice::Placeholder() {
    return impl_->textures.Placeholder();
}

void SdlRenderDevice::Clear(Rgba8 c) {
    // The clip is reset before the view is made, so a clip left from the last frame cannot limit
    // the fill. The colour's alpha is replaced by 255, which leaves the frame opaque.
    impl_->clip = IRect{0, 0, Width(), Height()};
    FrameView view = impl_->View();
    SoftBlit::Fill(view, view.clip, Pack(Rgba8{c.r, c.g, c.b, 255}));
}

void SdlRenderDevice::DrawTexture(TextureId id, const PixelRect& dst, Rgba8 tint, float angle) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0)
        return;
    id = impl_->textures.Resolve(id);
    SdlTexture& e = impl_->textures.At(id);
    // Angles are in degrees, as SDL takes them; below 0.01 either way the draw counts as upright
    // and takes the direct path.
    if (std::fabs(angle) >= 0.01f) {
        // Rotation is rare (particles): SDL's software renderer draws it on the same frame, flushed at once
        // so it lands in order with the direct draws.
        if (!e.rotated) {
            // Made on the first rotated draw and kept with the texture, from the straight-alpha
            // surface that SDL's blend mode expects.
            e.rotated = SDL_CreateTextureFromSurface(impl_->renderer, e.straight);
            if (e.rotated)
                SDL_SetTextureBlendMode(e.rotated, SDL_BLENDMODE_BLEND);
        }
        if (!e.rotated)
            return;
        // The renderer keeps its own clip and the texture its own tint, so both are set on each
        // draw; otherwise values from an earlier one would carry over.
        const SDL_Rect clip{impl_->clip.x, impl_->clip.y, impl_->clip.w, impl_->clip.h};
        SDL_RenderSetClipRect(impl_->renderer, &clip);
        SDL_SetTextureColorMod(e.rotated, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(e.rotated, tint.a);
        SDL_FRect r = ToSdl(dst);
        SDL_RenderCopyExF(impl_->renderer, e.rotated, nullptr, &r, angle, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(impl_->renderer);
        return;
    }
    impl_->Blit(id, IRect{0, 0, e.bitmap.w, e.bitmap.h}, dst, tint);
}

void SdlRenderDevice::DrawTexturePart(TextureId id, const PixelRect& dst, float u0, float v0, float u1,
                                      float v1, Rgba8 tint) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0)
        return;
    id = impl_->textures.Resolve(id);
    const Bitmap& b = impl_->textures.At(id).bitmap;
    // Texture fractions become whole source pixels by rounding both edges: on a 64 pixel wide
    // bitmap, 0.25 to 0.5 gives x 16 and width 16. A range that rounds to nothing still takes one
    // pixel.
    IRect src{static_cast<int>(std::lround(u0 * b.w)), static_cast<int>(std::lround(v0 * b.h)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(u1 * b.w)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * b.h)) - src.y);
    impl_->Blit(id, src, dst, tint);
}

void SdlRenderDevice::FillRect(const PixelRect& rect, Rgba8 c) {
    if (rect.w <= 0 || rect.h <= 0 || c.a == 0)
        return;
    // Rounds edges as Blit does, so a filled box and a texture given the same rectangle cover the
    // same pixels.
    const int x = static_cast<int>(std::lround(rect.x)), y = static_cast<int>(std::lround(rect.y));
    const IRect r{x, y, static_cast<int>(std::lround(rect.x + rect.w)) - x,
                  static_cast<int>(std::lround(rect.y + rect.h)) - y};
    FrameView view = impl_->View();
    SoftBlit::Fill(view, r, Pack(c));
}

TextSize SdlRenderDevice::MeasureText(const FontStyle& style, std::string_view text) {
    return impl_->fonts.Measure(style, text);
}

int SdlRenderDevice::LineHeight(const FontStyle& style) {
    return impl_->fonts.LineHeight(style);
}

void SdlRenderDevice::DrawText(const FontStyle& style, std::string_view text, float x, float y, Rgba8 c) {
    if (text.empty() || c.a == 0)
        return;
    // The bitmap belongs to the font cache and is used at once, before another Line call could
    // evict it. It holds the colour at full alpha, so c.a is applied in the blend.
    const Bitmap* line = impl_->fonts.Line(style, text, c);
    if (!line) {
        // No font at all: boxes keep the layout visible rather than silently drawing nothing.
        TextSize s = MeasureText(style, text);
        FillRect(PixelRect{x, y, static_cast<float>(s.w), static_cast<float>(s.h)}, Rgba8{255, 0, 255, 255});
        return;
    }
    FrameView view = impl_->View();
    SoftBlit::Blend(view, *line, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), c.a);
}

// Null lifts the clip. A new clip replaces the old one and is not intersected with it, so nested
// clips must be combined by the caller.
void SdlRenderDevice::SetClip(const PixelRect* rect) {
    const IRect full{0, 0, Width(), Height()};
    if (!rect) {
        impl_->clip = full;
        return;
    }
    // Rounds outwards, unlike the draws, so partly covered pixels stay visible: x 10.6 with w 5.2
    // spans 10 to 16. A rectangle wholly outside the frame ends with width or height 0, never
    // negative.
    const int x0 = std::max(0, static_cast<int>(std::floor(rect->x))),
              y0 = std::max(0, static_cast<int>(std::floor(rect->y)));
    const int x1 = std::min(Width(), static_cast<int>(std::ceil(rect->x + rect->w)));
    const int y1 = std::min(Height(), static_cast<int>(std::ceil(rect->y + rect->h)));
    impl_->clip = IRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SdlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba) {
    const std::size_t row = static_cast<std::size_t>(Width()) * 4;
    rgba.resize(row * Height());
    const auto* src = static_cast<const std::uint8_t*>(impl_->frame->pixels);
    // One copy is enough when the surface rows have no padding; otherwise each row is copied
    // without it. Rows come out top to bottom.
    if (static_cast<std::size_t>(impl_->frame->pitch) == row) {
        std::memcpy(rgba.data(), src, row * Height());
    } else {
        for (int y = 0; y < Height(); ++y)
            std::memcpy(rgba.data() + row * y, src + impl_->frame->pitch * y, row);
    }
    return true;
}

bool SdlRenderDevice::SavePng(const std::string& path) {
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // An error here is not reported by itself; if the folder is missing, saving the PNG fails
    // below and is logged.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(impl_->frame, path.c_str()) != 0) {
        Log::Error("Screenshot could not be saved: " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlRenderDevice::Present() {
    if (!impl_->window)
        return;
    // The whole frame is uploaded each time, then the window is cleared, which also paints the
    // bars left when its shape differs from the frame's.
    SDL_UpdateTexture(impl_->windowTexture, nullptr, impl_->frame->pixels, impl_->frame->pitch);
    SDL_RenderClear(impl_->windowRenderer);
    SDL_RenderCopy(impl_->windowRenderer, impl_->windowTexture, nullptr, nullptr);
    SDL_RenderPresent(impl_->windowRenderer);
}

// For positions in window units only; the ones from mouse events are already converted and would
// be scaled twice. Fractions are cut off before the conversion, and without a window the input is
// returned unchanged.
void SdlRenderDevice::WindowToFrame(float wx, float wy, float& fx, float& fy) const {
    fx = wx;
    fy = wy;
    if (!impl_->windowRenderer)
        return;
    // With a logical size set, SDL already reports mouse events in frame pixels.
    SDL_RenderWindowToLogical(impl_->windowRenderer, static_cast<int>(wx), static_cast<int>(wy), &fx, &fy);
}

} // namespace Engine
