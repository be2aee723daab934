#include "engine/platform/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/log/Log.h"

namespace Engine {

namespace {

constexpr std::size_t kLineCacheLimit = 2048;
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFallbackFont = "DejaVuSans.ttf";
constexpr const char* kFallbackBoldFont = "DejaVuSans-Bold.ttf";

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
};

struct LineKey {
    std::string file;
    int size;
    bool bold;
    std::string text;
    bool operator<(const LineKey& o) const {
        return std::tie(size, bold, file, text) < std::tie(o.size, o.bold, o.file, o.text);
    }
};

struct LineEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::list<LineKey>::iterator lru;
};

SDL_FRect ToSdl(const PixelRect& r) { return SDL_FRect{r.x, r.y, r.w, r.h}; }

}  // namespace

struct SdlRenderDevice::Impl {
    SdlRenderOptions options;
    SDL_Surface* frame = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;
    SDL_Renderer* windowRenderer = nullptr;
    SDL_Texture* windowTexture = nullptr;
    bool videoStarted = false;
    bool ttfStarted = false;

    std::vector<TextureEntry> textures{TextureEntry{}};  // index 0 stays empty
    TextureId placeholder = 0;
    std::unordered_map<std::string, TextureId> loaded;

    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
    std::set<std::string> reportedFonts;
    std::map<LineKey, LineEntry> lines;
    std::list<LineKey> lineOrder;  // most recently used first
    std::map<LineKey, TextSize> measured;

    ~Impl() {
        for (auto& [key, entry] : lines) SDL_DestroyTexture(entry.texture);
        for (auto& t : textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (frame) SDL_FreeSurface(frame);
        if (windowTexture) SDL_DestroyTexture(windowTexture);
        if (windowRenderer) SDL_DestroyRenderer(windowRenderer);
        if (window) SDL_DestroyWindow(window);
        if (ttfStarted) TTF_Quit();
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    TextureId Add(SDL_Texture* texture, int w, int h) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        textures.push_back(TextureEntry{texture, w, h});
        return static_cast<TextureId>(textures.size() - 1);
    }

    const TextureEntry& Entry(TextureId id) {
        if (id <= 0 || id >= static_cast<TextureId>(textures.size()) || !textures[id].texture)
            return textures[MakePlaceholder()];
        return textures[id];
    }

    TextureId MakePlaceholder() {
        if (placeholder) return placeholder;
        // A magenta and black checker: impossible to mistake for real art.
        constexpr int n = 16;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<std::uint32_t*>(s->pixels);
        const std::uint32_t magenta = SDL_MapRGBA(s->format, 255, 0, 255, 255);
        const std::uint32_t black = SDL_MapRGBA(s->format, 0, 0, 0, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                px[y * (s->pitch / 4) + x] = (((x / 4) + (y / 4)) % 2) ? black : magenta;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        placeholder = Add(t, n, n);
        return placeholder;
    }

    std::string FindFontFile(const std::string& file) {
        std::vector<std::string> candidates;
        if (!options.fontDir.empty()) candidates.push_back(options.fontDir + "/" + file);
        candidates.push_back(std::string(kSystemFontDir) + file);
        for (const auto& path : candidates) {
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return path;
        }
        return {};
    }

    TTF_Font* Font(const FontStyle& style) {
        const int size = std::clamp(style.size, 1, 512);
        auto key = std::make_tuple(style.file, size, style.bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = nullptr;
        // Bold uses the bold face when one exists beside the regular file, else the synthetic style.
        std::string file = style.file;
        bool synthetic = false;
        if (style.bold) {
            const std::string bolded = file == kFallbackFont ? kFallbackBoldFont : file;
            if (!FindFontFile(bolded).empty() && bolded != file) file = bolded;
            else synthetic = true;
        }
        std::string path = FindFontFile(file);
        if (path.empty()) {
            if (reportedFonts.insert(style.file).second)
                Log::Error("Font not found: " + style.file + " (drawing with " + kFallbackFont + ")");
            path = FindFontFile(style.bold ? kFallbackBoldFont : kFallbackFont);
            synthetic = false;
        }
        if (!path.empty()) font = TTF_OpenFont(path.c_str(), size);
        if (!font && reportedFonts.insert("#open:" + path).second)
            Log::Error("Font could not be opened: " + path + ": " + TTF_GetError());
        if (font && synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        fonts[key] = font;
        return font;
    }

    LineEntry* Line(const FontStyle& style, std::string_view text) {
        LineKey key{style.file, style.size, style.bold, std::string(text)};
        if (auto it = lines.find(key); it != lines.end()) {
            lineOrder.splice(lineOrder.begin(), lineOrder, it->second.lru);
            return &it->second;
        }
        TTF_Font* font = Font(style);
        if (!font || text.empty()) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, key.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        LineEntry entry{t, s->w, s->h, {}};
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (lines.size() >= kLineCacheLimit) {
            auto last = lines.find(lineOrder.back());
            SDL_DestroyTexture(last->second.texture);
            lines.erase(last);
            lineOrder.pop_back();
        }
        lineOrder.push_front(key);
        entry.lru = lineOrder.begin();
        return &lines.emplace(std::move(key), entry).first->second;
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
    // ARGB8888 is the software renderer's fast path.
    impl->frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl->frame) impl->renderer = SDL_CreateSoftwareRenderer(impl->frame);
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
        impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (impl->window) {
            Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            impl->windowRenderer = SDL_CreateRenderer(impl->window, -1, flags);
            if (!impl->windowRenderer) impl->windowRenderer = SDL_CreateRenderer(impl->window, -1, 0);
        }
        if (impl->windowRenderer) {
            SDL_RenderSetLogicalSize(impl->windowRenderer, w, h);
            impl->windowTexture = SDL_CreateTexture(impl->windowRenderer, SDL_PIXELFORMAT_ARGB8888,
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

int SdlRenderDevice::Width() const { return impl_->options.width; }
int SdlRenderDevice::Height() const { return impl_->options.height; }
bool SdlRenderDevice::HasWindow() const { return impl_->window != nullptr; }
std::size_t SdlRenderDevice::CachedLineCount() const { return impl_->lines.size(); }

TextureId SdlRenderDevice::CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) {
        Log::Error("Texture data does not match its size " + std::to_string(w) + "x" + std::to_string(h));
        return impl_->MakePlaceholder();
    }
    SDL_Texture* t = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return impl_->MakePlaceholder();
    SDL_UpdateTexture(t, nullptr, rgba.data(), w * 4);
    return impl_->Add(t, w, h);
}

TextureId SdlRenderDevice::LoadTexture(const std::string& path) {
    if (auto it = impl_->loaded.find(path); it != impl_->loaded.end()) return it->second;
    TextureId id = 0;
    if (SDL_Surface* s = IMG_Load(path.c_str())) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(impl_->renderer, s)) id = impl_->Add(t, s->w, s->h);
        SDL_FreeSurface(s);
    }
    if (!id) {
        Log::Error("Sprite could not be loaded: " + path + ": " + IMG_GetError());
        id = impl_->MakePlaceholder();
    }
    impl_->loaded[path] = id;
    return id;
}

TextSize SdlRenderDevice::TextureSizeOf(TextureId id) const {
    if (id <= 0 || id >= static_cast<TextureId>(impl_->textures.size())) return {};
    return {impl_->textures[id].w, impl_->textures[id].h};
}

TextureId SdlRenderDevice::Placeholder() { return impl_->MakePlaceholder(); }

void SdlRenderDevice::Clear(Rgba8 c) {
    SDL_RenderSetClipRect(impl_->renderer, nullptr);
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(impl_->renderer);
}

void SdlRenderDevice::DrawTexture(TextureId id, const PixelRect& dst, Rgba8 tint, float angle) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0) return;
    const TextureEntry& e = impl_->Entry(id);
    SDL_SetTextureColorMod(e.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(e.texture, tint.a);
    SDL_FRect r = ToSdl(dst);
    if (std::fabs(angle) < 0.01f) SDL_RenderCopyF(impl_->renderer, e.texture, nullptr, &r);
    else SDL_RenderCopyExF(impl_->renderer, e.texture, nullptr, &r, angle, nullptr, SDL_FLIP_NONE);
}

void SdlRenderDevice::DrawTexturePart(TextureId id, const PixelRect& dst, float u0, float v0, float u1, float v1,
                                      Rgba8 tint) {
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0) return;
    const TextureEntry& e = impl_->Entry(id);
    SDL_Rect src{static_cast<int>(std::lround(u0 * e.w)), static_cast<int>(std::lround(v0 * e.h)), 0, 0};
    src.w = std::max(1, static_cast<int>(std::lround(u1 * e.w)) - src.x);
    src.h = std::max(1, static_cast<int>(std::lround(v1 * e.h)) - src.y);
    SDL_SetTextureColorMod(e.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(e.texture, tint.a);
    SDL_FRect r = ToSdl(dst);
    SDL_RenderCopyF(impl_->renderer, e.texture, &src, &r);
}

void SdlRenderDevice::FillRect(const PixelRect& rect, Rgba8 c) {
    if (rect.w <= 0 || rect.h <= 0 || c.a == 0) return;
    SDL_SetRenderDrawColor(impl_->renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r = ToSdl(rect);
    SDL_RenderFillRectF(impl_->renderer, &r);
}

TextSize SdlRenderDevice::MeasureText(const FontStyle& style, std::string_view text) {
    if (text.empty()) return {0, LineHeight(style)};
    LineKey key{style.file, style.size, style.bold, std::string(text)};
    if (auto it = impl_->measured.find(key); it != impl_->measured.end()) return it->second;
    TextSize size{};
    if (TTF_Font* font = impl_->Font(style)) {
        TTF_SizeUTF8(font, key.text.c_str(), &size.w, &size.h);
    } else {
        size = {static_cast<int>(text.size()) * style.size / 2, style.size};
    }
    if (impl_->measured.size() >= kLineCacheLimit * 4) impl_->measured.clear();
    impl_->measured.emplace(std::move(key), size);
    return size;
}

int SdlRenderDevice::LineHeight(const FontStyle& style) {
    TTF_Font* font = impl_->Font(style);
    return font ? TTF_FontLineSkip(font) : style.size;
}

void SdlRenderDevice::DrawText(const FontStyle& style, std::string_view text, float x, float y, Rgba8 c) {
    if (text.empty() || c.a == 0) return;
    LineEntry* line = impl_->Line(style, text);
    if (!line) {
        // No font at all: boxes keep the layout visible rather than silently drawing nothing.
        TextSize s = MeasureText(style, text);
        FillRect(PixelRect{x, y, static_cast<float>(s.w), static_cast<float>(s.h)}, Rgba8{255, 0, 255, 255});
        return;
    }
    SDL_SetTextureColorMod(line->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(line->texture, c.a);
    SDL_FRect r{std::round(x), std::round(y), static_cast<float>(line->w), static_cast<float>(line->h)};
    SDL_RenderCopyF(impl_->renderer, line->texture, nullptr, &r);
}

void SdlRenderDevice::SetClip(const PixelRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(impl_->renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(rect->y)),
               static_cast<int>(std::ceil(rect->w)), static_cast<int>(std::ceil(rect->h))};
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-1, -1, 1, 1};
    SDL_RenderSetClipRect(impl_->renderer, &r);
}

bool SdlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba) {
    SDL_RenderFlush(impl_->renderer);
    rgba.resize(static_cast<std::size_t>(Width()) * Height() * 4);
    return SDL_ConvertPixels(Width(), Height(), impl_->frame->format->format, impl_->frame->pixels,
                             impl_->frame->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), Width() * 4) == 0;
}

bool SdlRenderDevice::SavePng(const std::string& path) {
    SDL_RenderFlush(impl_->renderer);
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(impl_->frame, path.c_str()) != 0) {
        Log::Error("Screenshot could not be saved: " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void SdlRenderDevice::Present() {
    SDL_RenderFlush(impl_->renderer);
    if (!impl_->window) return;
    SDL_UpdateTexture(impl_->windowTexture, nullptr, impl_->frame->pixels, impl_->frame->pitch);
    SDL_RenderClear(impl_->windowRenderer);
    SDL_RenderCopy(impl_->windowRenderer, impl_->windowTexture, nullptr, nullptr);
    SDL_RenderPresent(impl_->windowRenderer);
}

void SdlRenderDevice::WindowToFrame(float wx, float wy, float& fx, float& fy) const {
    fx = wx;
    fy = wy;
    if (!impl_->windowRenderer) return;
    // With a logical size set, SDL already reports mouse events in frame pixels.
    SDL_RenderWindowToLogical(impl_->windowRenderer, static_cast<int>(wx), static_cast<int>(wy), &fx, &fy);
}

}  // namespace Engine
