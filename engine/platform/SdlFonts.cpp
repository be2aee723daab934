/*
 * Turns a font style and a string into a ready bitmap or a size, with a cache at each stage. For
 * non-empty text, Line and Measure look in their own maps before asking Font, which opens a file
 * once per name, size and boldness after FindFontFile has located it. Bitmaps are dropped one at a
 * time, least recently used first, while remembered sizes are dropped all together.
 */
#include "engine/platform/SdlFonts.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/PackedColor.h"

namespace Engine {

namespace {
constexpr std::size_t kLineCacheLimit = 2048;
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFallbackFont = "DejaVuSans.ttf";
constexpr const char* kFallbackBoldFont = "DejaVuSans-Bold.ttf";
} // namespace

SdlFonts::SdlFonts(std::string fontDir) : fontDir(std::move(fontDir)) {}

SdlFonts::~SdlFonts() {
    Clear();
}

// Pointers handed out earlier by Font and Line dangle after this. The set of reported fonts stays,
// so a reload does not log the same failures again.
void SdlFonts::Clear() {
    for (auto& [key, font] : fonts)
        if (font)
            TTF_CloseFont(font);
    fonts.clear();
    lines.clear();
    lineOrder.clear();
    measured.clear();
}

std::string SdlFonts::FindFontFile(const std::string& file) const {
    std::vector<std::string> candidates;
    if (!fontDir.empty())
        candidates.push_back(fontDir + "/" + file);
    candidates.push_back(std::string(kSystemFontDir) + file);
    for (const auto& path : candidates) {
        // With an error code passed in, an unreadable folder counts as not found instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

TTF_Font* SdlFonts::Font(const FontStyle& style) {
    const int size = std::clamp(style.size, 1, 512);
    auto key = std::make_tuple(style.file, size, style.bold);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    TTF_Font* font = nullptr;
    // Bold uses the bold face when one exists beside the regular file, else the synthetic style.
    std::string file = style.file;
    bool synthetic = false;
    if (style.bold) {
        // Only the fallback font has a known bold file; for other names bolded equals file, which
        // leads to the synthetic style.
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
    // The prefix keeps open failures apart from missing names in the same set, so each kind is
    // logged once.
    if (!font && reportedFonts.insert("#open:" + path).second)
        Log::Error("Font could not be opened: " + path + ": " + TTF_GetError());
    if (font && synthetic)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A null result is stored too, so a font that failed is not searched for again on each draw.
    fonts[key] = font;
    return font;
}

// Lines are rendered in their colour (alpha aside), so drawing one is a plain blend.
const Bitmap* SdlFonts::Line(const FontStyle& style, std::string_view text, Rgba8 color) {
    // Alpha is fixed at 255 in the key, so a line that fades out keeps using one bitmap.
    LineKey key{style.file, style.size, style.bold, std::string(text),
                Pack(Rgba8{color.r, color.g, color.b, 255})};
    if (auto it = lines.find(key); it != lines.end()) {
        // Splicing moves the list node without invalidating the iterator stored in the entry.
        lineOrder.splice(lineOrder.begin(), lineOrder, it->second.lru);
        return &it->second.bitmap;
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
    LineEntry entry{SoftBlit::FromStraight(static_cast<const std::uint32_t*>(rgba->pixels), rgba->w, rgba->h,
                                           rgba->pitch / 4),
                    {}};
    SDL_FreeSurface(rgba);
    if (lines.size() >= kLineCacheLimit) {
        // The map entry goes first because its key is read from the list's last node. The new line
        // is inserted afterwards, so the pointer returned stays good until a later call evicts it
        // or Clear runs.
        lines.erase(lineOrder.back());
        lineOrder.pop_back();
    }
    lineOrder.push_front(key);
    entry.lru = lineOrder.begin();
    return &lines.emplace(std::move(key), std::move(entry)).first->second.bitmap;
}

TextSize SdlFonts::Measure(const FontStyle& style, std::string_view text) {
    if (text.empty())
        return {0, LineHeight(style)};
    LineKey key{style.file, style.size, style.bold, std::string(text)};
    if (auto it = measured.find(key); it != measured.end())
        return it->second;
    TextSize size{};
    if (TTF_Font* font = Font(style)) {
        TTF_SizeUTF8(font, key.text.c_str(), &size.w, &size.h);
    } else {
        // Without a font the width is guessed as half the size per byte: 10 bytes at size 20 give
        // 100 by 20.
        size = {static_cast<int>(text.size()) * style.size / 2, style.size};
    }
    if (measured.size() >= kLineCacheLimit * 4)
        measured.clear();
    measured.emplace(std::move(key), size);
    return size;
}

int SdlFonts::LineHeight(const FontStyle& style) {
    TTF_Font* font = Font(style);
    return font ? TTF_FontLineSkip(font) : style.size;
}

} // namespace Engine
