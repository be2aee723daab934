// The SDL device's textures: premultiplied bitmaps for plain draws, their sized and tinted copies cached
// within a memory budget, files loaded once, and the placeholder shown for anything missing.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/SoftBlit.h"
#include "engine/render/RenderDevice.h"

namespace Engine {

struct SdlTexture {
    Bitmap bitmap;                   // premultiplied, what every plain draw reads
    SDL_Surface* straight = nullptr; // RGBA32, for rotated draws through SDL
    SDL_Texture* rotated = nullptr;  // made on the first rotated draw
};

class SdlTextures {
public:
    SdlTextures() = default;
    ~SdlTextures();
    SdlTextures(const SdlTextures&) = delete;
    SdlTextures& operator=(const SdlTextures&) = delete;

    // Frees every surface and SDL texture; it must run before the renderer that made them is destroyed.
    void Clear();

    // RGBA bytes, row by row; bad data gives the placeholder.
    TextureId Create(int w, int h, const std::vector<std::uint8_t>& rgba);
    // Each path is read once; a file that cannot be read logs one error and gives the placeholder.
    TextureId Load(const std::string& path);
    // Takes the surface; 0 when it cannot be converted.
    TextureId AddSurface(SDL_Surface* surface);
    TextureId Placeholder();
    // The id itself when it names a texture, else the placeholder.
    TextureId Resolve(TextureId id);
    // Empty for an id that names no texture.
    TextSize SizeOf(TextureId id) const;
    // id must be resolved.
    SdlTexture& At(TextureId id) { return textures[static_cast<std::size_t>(id)]; }

    // The part src of a resolved texture at w x h pixels and tinted, kept for the next frame.
    const Bitmap& VariantOf(TextureId id, const IRect& src, int w, int h, Rgba8 tint);

private:
    struct VariantKey {
        TextureId id;
        int sx, sy, sw, sh, w, h;
        std::uint32_t tint;
        bool operator==(const VariantKey&) const = default;
    };
    struct VariantHash {
        std::size_t operator()(const VariantKey& k) const;
    };
    struct Variant {
        Bitmap bitmap;
        std::list<VariantKey>::iterator lru;
    };

    std::vector<SdlTexture> textures{SdlTexture{}}; // index 0 stays empty
    TextureId placeholder = 0;
    std::unordered_map<std::string, TextureId> loaded;
    std::unordered_map<VariantKey, Variant, VariantHash> variants;
    std::list<VariantKey> variantOrder; // most recently used first
    std::size_t variantBytes = 0;
};

} // namespace Engine
