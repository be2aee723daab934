#include "engine/platform/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/platform/SoftBlit.h"

namespace Engine {

namespace {

constexpr std::size_t kLineCacheLimit = 2048;
// Sized and tinted copies of textures, bounded by memory rather than count.
constexpr std::size_t kVariantBytesLimit = 96u << 20;
constexpr long kVariantMaxPixels = 1024L * 1024L;
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFallbackFont = "DejaVuSans.ttf";
constexpr const char* kFallbackBoldFont = "DejaVuSans-Bold.ttf";

SDL_FRect ToSdl(const PixelRect& r) {
    return SDL_FRect{r.x, r.y, r.w, r.h};
}

std::uint32_t Pack(Rgba8 c) {
    return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) |
           (std::uint32_t(c.a) << 24);
}

struct TextureEntry {
    Bitmap bitmap;                   // premultiplied, what every plain draw reads
    SDL_Surface* straight = nullptr; // RGBA32, for rotated draws through SDL
    SDL_Texture* rotated = nullptr;  // made on the first rotated draw
};

struct VariantKey {
    TextureId id;
    int sx, sy, sw, sh, w, h;
    std::uint32_t tint;
    bool operator==(const VariantKey&) const = default;
};

struct VariantHash {
    std::size_t operator()(const VariantKey& k) const {
        std::size_t h = static_cast<std::size_t>(k.id) * 0x9E3779B97F4A7C15ull;
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h})
            h = (h ^ static_cast<std::size_t>(v)) * 0x100000001B3ull;
        return h ^ k.tint;
    }
};

struct Variant {
    Bitmap bitmap;
    std::list<VariantKey>::iterator lru;
};

struct LineKey {
    std::string file;
    int size;
    bool bold;
    std::string text;
    std::uint32_t color = 0;
    bool operator<(const LineKey& o) const {
        return std::tie(size, bold, color, file, text) < std::tie(o.size, o.bold, o.color, o.file, o.text);
    }
};

struct LineEntry {
    Bitmap bitmap;
    std::list<LineKey>::iterator lru;
};

} // namespace

struct SdlRenderDevice::Impl {
    SdlRenderOptions options;
    SDL_Surface* frame = nullptr;
    SDL_Renderer* renderer = nullptr; // only for rotated draws, on the same frame
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    SDL_Texture* windowTexture = nullptr;
    bool videoStarted = false;
    bool ttfStarted = false;
    IRect clip;

    std::vector<TextureEntry> textures{TextureEntry{}}; // index 0 stays empty
    TextureId placeholder = 0;
    std::unordered_map<std::string, TextureId> loaded;

    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
    std::set<std::string> reportedFonts;
    std::map<LineKey, LineEntry> lines;
    std::list<LineKey> lineOrder; // most recently used first
    std::map<LineKey, TextSize> measured;
    std::unordered_map<VariantKey, Variant, VariantHash> variants;
    std::list<VariantKey> variantOrder;
    std::size_t variantBytes = 0;

    ~Impl() {
        for (auto& t : textures) {
            if (t.rotated)
                SDL_DestroyTexture(t.rotated);
            if (t.straight)
                SDL_FreeSurface(t.straight);
        }
        for (auto& [key, font] : fonts)
            if (font)
                TTF_CloseFont(font);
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

    // Takes the surface; 0 when it cannot be converted.
    TextureId AddSurface(SDL_Surface* surface) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba)
            return 0;
        TextureEntry e;
        e.bitmap = SoftBlit::FromStraight(static_cast<const std::uint32_t*>(rgba->pixels), rgba->w, rgba->h,
                                          rgba->pitch / 4);
        e.straight = rgba;
        textures.push_back(std::move(e));
        return static_cast<TextureId>(textures.size() - 1);
    }

    TextureId Resolve(TextureId id) {
        if (id <= 0 || id >= static_cast<TextureId>(textures.size()) || !textures[id].straight)
            return MakePlaceholder();
        return id;
    }

    const Bitmap& VariantOf(TextureId id, const IRect& src, int w, int h, Rgba8 tint) {
        const VariantKey key{id, src.x, src.y, src.w, src.h, w, h, Pack(tint)};
        if (auto it = variants.find(key); it != variants.end()) {
            variantOrder.splice(variantOrder.begin(), variantOrder, it->second.lru);
            return it->second.bitmap;
        }
        Bitmap b = SoftBlit::Resize(textures[id].bitmap, src, w, h, Pack(tint));
        const std::size_t bytes = b.px.size() * 4;
        while (!variantOrder.empty() && variantBytes + bytes > kVariantBytesLimit) {
            auto last = variants.find(variantOrder.back());
            variantBytes -= last->second.bitmap.px.size() * 4;
            variants.erase(last);
            variantOrder.pop_back();
        }
        variantOrder.push_front(key);
        variantBytes += bytes;
        return variants.emplace(key, Variant{std::move(b), variantOrder.begin()}).first->second.bitmap;
    }

    // Drawn copies are cached at their pixel size and tint, so a steady frame only blends.
    void Blit(TextureId id, const IRect& src, const PixelRect& dst, Rgba8 tint) {
        id = Resolve(id);
        const int x = static_cast<int>(std::lround(dst.x)), y = static_cast<int>(std::lround(dst.y));
        const int w = static_cast<int>(std::lround(dst.x + dst.w)) - x,
                  h = static_cast<int>(std::lround(dst.y + dst.h)) - y;
        if (w <= 0 || h <= 0)
            return;
        FrameView view = View();
        if (static_cast<long>(w) * h <= kVariantMaxPixels) {
            SoftBlit::Blend(view, VariantOf(id, src, w, h, tint), x, y);
            return;
        }
        // Larger than the frame could need: clip first, then resize only what shows.
        const Bitmap b = SoftBlit::Resize(textures[id].bitmap, src, w, h, Pack(tint));
        SoftBlit::Blend(view, b, x, y);
    }

    TextureId MakePlaceholder() {
        if (placeholder)
            return placeholder;
        // A magenta and black checker: impossible to mistake for real art.
        constexpr int n = 16;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        const std::uint32_t magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
        const std::uint32_t black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                px[y * (s->pitch / 4) + x] = (((x / 4) + (y / 4)) % 2) ? black : magenta;
        placeholder = AddSurface(s);
        return placeholder;
    }

    std::string FindFontFile(const std::string& file) {
        std::vector<std::string> candidates;
        if (!options.fontDir.empty())
            candidates.push_back(options.fontDir + "/" + file);
        candidates.push_back(std::string(kSystemFontDir) + file);
        for (const auto& path : candidates) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec))
                return path;
        }
        return {};
    }

    TTF_Font* Font(const FontStyle& style) {
        const int size = std::clamp(style.size, 1, 512);
        auto key = std::make_tuple(style.file, size, style.bold);
        if (auto it = fonts.find(key); it != fonts.end())
            return it->second;
        TTF_Font* font = nullptr;
        // Bold uses the bold face when one exists beside the regular file, else the synthetic style.
        std::string file = style.file;
        bool synthetic = false;
        if (style.bold) {
            const std::string bolded = file == kFallbackFont ? kFallbackBoldFont : file;
            if (!FindFontFile(bolded).empty() && bolded != file)
                file = bolded;
            else
                synthetic = true;
        }
        std::string path = FindFontFile(file);
        if (path.empty()) {
            if (reportedFonts.insert(style.file).second)
                Log::Error("Font not found: " + style.file + " (drawing with " + kFallbackFont + ")");
            path = FindFontFile(style.bold ? kFallbackBoldFont : kFallbackFont);
            synthetic = false;
        }
        if (!path.empty())
            font = TTF_OpenFont(path.c_str(), size);
        if (!font && reportedFonts.insert("#open:" + path).second)
            Log::Error("Font could not be opened: " + path + ": " + TTF_GetError());
        if (font && synthetic)
            TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        fonts[key] = font;
        return font;
    }

    // Lines are rendered in their colour (alpha aside), so drawing one is a plain blend.
    LineEntry* Line(const FontStyle& style, std::string_view text, Rgba8 color) {
        LineKey key{style.file, style.size, style.bold, std::string(text),
                    Pack(Rgba8{color.r, color.g, color.b, 255})};
        if (auto it = lines.find(key); it != lines.end()) {
            lineOrder.splice(lineOrder.begin(), lineOrder, it->second.lru);
            return &it->second;
        }
        TTF_Font* font = Font(style);
        if (!font || text.empty())
            return nullptr;
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
        if (!s)
            return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        if (!rgba)
            return nullptr;
        LineEntry entry{SoftBlit::FromStraight(static_cast<const std::uint32_t*>(rgba->pixels), rgba->w,
                                               rgba->h, rgba->pitch / 4),
                        {}};
        SDL_FreeSurface(rgba);
        if (lines.size() >= kLineCacheLimit) {
            lines.erase(lineOrder.back());
            lineOrder.pop_back();
        }
        lineOrder.push_front(key);
        entry.lru = lineOrder.begin();
        return &lines.emplace(std::move(key), std::move(entry)).first->second;
    }
};

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Create(const SdlRenderOptions& options) {
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    const int w = std::max(1, options.width), h = std::max(1, options.height);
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
            if (!impl->windowRenderer)
                impl->windowRenderer = SDL_CreateRenderer(impl->window, -1, 0);
        }
        if (impl->windowRenderer) {
            SDL_RenderSetLogicalSize(impl->windowRenderer, w, h);
            impl->windowTexture = SDL_CreateTexture(impl->windowRenderer, SDL_PIXELFORMAT_RGBA32,
                                                    SDL_TEXTUREACCESS_STREAMING, w, h);
        }
        if (!impl->windowTexture) {
            Log::Error(std::string("Window could not be opened: ") + SDL_GetError());
            return nullptr;
        }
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
    return impl_->lines.size();
}

TextureId SdlRenderDevice::CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) {
        Log::Error("Texture data does not match its size " + std::to_string(w) + "x" + std::to_string(h));
        return impl_->MakePlaceholder();
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return impl_->MakePlaceholder();
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    rgba.data() + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
    const TextureId id = impl_->AddSurface(s);
    return id ? id : impl_->MakePlaceholder();
}

TextureId SdlRenderDevice::LoadTexture(const std::string& path) {
    if (auto it = impl_->loaded.find(path); it != impl_->loaded.end())
        return it->second;
    TextureId id = 0;
    if (SDL_Surface* s = IMG_Load(path.c_str()))
        id = impl_->AddSurface(s);
    if (!id) {
        Log::Error("Sprite could not be loaded: " + path + ": " + IMG_GetError());
        id = impl_->MakePlaceholder();
    }
    impl_->loaded[path] = id;
    return id;
}

TextSize SdlRenderDevice::TextureSizeOf(TextureId id) const {
    if (id <= 0 || id >= static_cast<TextureId>(impl_->textures.size()))
        return {};
    return {impl_->textures[id].bitmap.w, impl_->textures[id].bitmap.h};
}

TextureId SdlRenderDevice::Placeholder() {
    return impl_->MakePlaceholder();
}

void SdlRenderDevice::Clear(Rgba8 c) {
    impl_->clip = IRect{0, 0, Width(), Height()};
    FrameView view = impl_->View();
    SoftBlit::Fill(view, view.clip, Pack(Rgba8{c.r, c.g, c.b, 255}));
}

void SdlRenderDevice::DrawTexture(TextureId id, const PixelRect& dst, Rgba8 tint, float angle) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0)
        return;
    id = impl_->Resolve(id);
    TextureEntry& e = impl_->textures[id];
    if (std::fabs(angle) >= 0.01f) {
        // Rotation is rare (particles): SDL's software renderer draws it on the same frame, flushed at once
        // so it lands in order with the direct draws.
        if (!e.rotated) {
            e.rotated = SDL_CreateTextureFromSurface(impl_->renderer, e.straight);
            if (e.rotated)
                SDL_SetTextureBlendMode(e.rotated, SDL_BLENDMODE_BLEND);
        }
        if (!e.rotated)
            return;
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
    id = impl_->Resolve(id);
    const Bitmap& b = impl_->textures[id].bitmap;
    IRect src{static_cast<int>(std::lround(u0 * b.w)), static_cast<int>(std::lround(v0 * b.h)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(u1 * b.w)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * b.h)) - src.y);
    impl_->Blit(id, src, dst, tint);
}

void SdlRenderDevice::FillRect(const PixelRect& rect, Rgba8 c) {
    if (rect.w <= 0 || rect.h <= 0 || c.a == 0)
        return;
    const int x = static_cast<int>(std::lround(rect.x)), y = static_cast<int>(std::lround(rect.y));
    const IRect r{x, y, static_cast<int>(std::lround(rect.x + rect.w)) - x,
                  static_cast<int>(std::lround(rect.y + rect.h)) - y};
    FrameView view = impl_->View();
    SoftBlit::Fill(view, r, Pack(c));
}

TextSize SdlRenderDevice::MeasureText(const FontStyle& style, std::string_view text) {
    if (text.empty())
        return {0, LineHeight(style)};
    LineKey key{style.file, style.size, style.bold, std::string(text)};
    if (auto it = impl_->measured.find(key); it != impl_->measured.end())
        return it->second;
    TextSize size{};
    if (TTF_Font* font = impl_->Font(style)) {
        TTF_SizeUTF8(font, key.text.c_str(), &size.w, &size.h);
    } else {
        size = {static_cast<int>(text.size()) * style.size / 2, style.size};
    }
    if (impl_->measured.size() >= kLineCacheLimit * 4)
        impl_->measured.clear();
    impl_->measured.emplace(std::move(key), size);
    return size;
}

int SdlRenderDevice::LineHeight(const FontStyle& style) {
    TTF_Font* font = impl_->Font(style);
    return font ? TTF_FontLineSkip(font) : style.size;
}

void SdlRenderDevice::DrawText(const FontStyle& style, std::string_view text, float x, float y, Rgba8 c) {
    if (text.empty() || c.a == 0)
        return;
    LineEntry* line = impl_->Line(style, text, c);
    if (!line) {
        // No font at all: boxes keep the layout visible rather than silently drawing nothing.
        TextSize s = MeasureText(style, text);
        FillRect(PixelRect{x, y, static_cast<float>(s.w), static_cast<float>(s.h)}, Rgba8{255, 0, 255, 255});
        return;
    }
    FrameView view = impl_->View();
    SoftBlit::Blend(view, line->bitmap, static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                    c.a);
}

void SdlRenderDevice::SetClip(const PixelRect* rect) {
    const IRect full{0, 0, Width(), Height()};
    if (!rect) {
        impl_->clip = full;
        return;
    }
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
    SDL_UpdateTexture(impl_->windowTexture, nullptr, impl_->frame->pixels, impl_->frame->pitch);
    SDL_RenderClear(impl_->windowRenderer);
    SDL_RenderCopy(impl_->windowRenderer, impl_->windowTexture, nullptr, nullptr);
    SDL_RenderPresent(impl_->windowRenderer);
}

void SdlRenderDevice::WindowToFrame(float wx, float wy, float& fx, float& fy) const {
    fx = wx;
    fy = wy;
    if (!impl_->windowRenderer)
        return;
    // With a logical size set, SDL already reports mouse events in frame pixels.
    SDL_RenderWindowToLogical(impl_->windowRenderer, static_cast<int>(wx), static_cast<int>(wy), &fx, &fy);
}

} // namespace Engine
