// The SDL device's text: fonts found by file name and opened per size, lines rendered once in their colour
// and kept while recently used, and text sizes remembered.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/platform/SoftBlit.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

class SdlFonts {
public:
    // fontDir is searched before the system DejaVu folder; empty searches only the system folder.
    explicit SdlFonts(std::string fontDir = {});
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Closes every font; it must run before TTF_Quit.
    void Clear();

    // nullptr when neither the font nor the fallback could be opened (logged once per file).
    TTF_Font* Font(const FontStyle& style);
    // The line in the colour's RGB, to be blended with its alpha; nullptr for empty text or no font.
    const Bitmap* Line(const FontStyle& style, std::string_view text, Rgba8 color);
    TextSize Measure(const FontStyle& style, std::string_view text);
    int LineHeight(const FontStyle& style);
    std::size_t CachedLineCount() const { return lines.size(); }

private:
    struct LineKey {
        std::string file;
        int size;
        bool bold;
        std::string text;
        std::uint32_t color = 0;
        bool operator<(const LineKey& o) const {
            return std::tie(size, bold, color, file, text) <
                   std::tie(o.size, o.bold, o.color, o.file, o.text);
        }
    };
    struct LineEntry {
        Bitmap bitmap;
        std::list<LineKey>::iterator lru;
    };

    std::string FindFontFile(const std::string& file) const;

    std::string fontDir;
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
    std::set<std::string> reportedFonts;
    std::map<LineKey, LineEntry> lines;
    std::list<LineKey> lineOrder; // most recently used first
    std::map<LineKey, TextSize> measured;
};

} // namespace Engine
