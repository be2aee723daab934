/*
 * Keeps textures in a vector whose index is the id handed out; index 0 stays empty so that 0 can
 * mean failure. Creating from bytes, loading a file and building the placeholder end in
 * AddSurface, which stores a straight surface beside its premultiplied bitmap. VariantOf needs an
 * id that Resolve has checked, and keeps each cut, scaled and tinted copy in a least-recently-used
 * cache bounded in bytes.
 */
#include "engine/platform/SdlTextures.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/log/Log.h"
#include "engine/platform/PackedColor.h"

namespace Engine {

namespace {
// Sized and tinted copies of textures, bounded by memory rather than count.
constexpr std::size_t kVariantBytesLimit = 96u << 20;
} // namespace

std::size_t SdlTextures::VariantHash::operator()(const VariantKey& k) const {
    std::size_t h = static_cast<std::size_t>(k.id) * 0x9E3779B97F4A7C15ull;
    // Multiplying after each xor makes the order of the fields count, so a 64x32 and a 32x64
    // variant of one texture normally hash apart.
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h})
        h = (h ^ static_cast<std::size_t>(v)) * 0x100000001B3ull;
    return h ^ k.tint;
}

SdlTextures::~SdlTextures() {
    Clear();
}

void SdlTextures::Clear() {
    for (auto& t : textures) {
        if (t.rotated)
            SDL_DestroyTexture(t.rotated);
        if (t.straight)
            SDL_FreeSurface(t.straight);
    }
    // The empty slot 0 has to come back, or the next texture would get id 0. Ids handed out
    // earlier are void from here on, because new textures reuse their numbers.
    textures.assign(1, SdlTexture{});
    placeholder = 0;
    loaded.clear();
    variants.clear();
    variantOrder.clear();
    variantBytes = 0;
}

TextureId SdlTextures::Create(int w, int h, const std::vector<std::uint8_t>& rgba) {
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) {
        Log::Error("Texture data does not match its size " + std::to_string(w) + "x" + std::to_string(h));
        return Placeholder();
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return Placeholder();
    // Copied row by row because the surface's pitch may be wider than w * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                    rgba.data() + static_cast<std::size_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
    const TextureId id = AddSurface(s);
    return id ? id : Placeholder();
}

TextureId SdlTextures::Load(const std::string& path) {
    if (auto it = loaded.find(path); it != loaded.end())
        return it->second;
    TextureId id = 0;
    if (SDL_Surface* s = IMG_Load(path.c_str()))
        id = AddSurface(s);
    if (!id) {
        Log::Error("Sprite could not be loaded: " + path + ": " + IMG_GetError());
        id = Placeholder();
    }
    // The placeholder is remembered for a failed path too, so a missing file is not tried again
    // until Clear.
    loaded[path] = id;
    return id;
}

TextureId SdlTextures::AddSurface(SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // The source is freed before the check, so the caller has given it up even when 0 comes back.
    SDL_FreeSurface(surface);
    if (!rgba)
        return 0;
    SdlTexture e;
    e.bitmap = SoftBlit::FromStraight(static_cast<const std::uint32_t*>(rgba->pixels), rgba->w, rgba->h,
                                      rgba->pitch / 4);
    e.straight = rgba;
    // Growing the vector can move its elements, so a reference from At must not be held across a
    // call that adds a texture.
    textures.push_back(std::move(e));
    return static_cast<TextureId>(textures.size() - 1);
}

TextureId SdlTextures::Placeholder() {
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

TextureId SdlTextures::Resolve(TextureId id) {
    if (id <= 0 || id >= static_cast<TextureId>(textures.size()) || !textures[id].straight)
        return Placeholder();
    return id;
}

TextSize SdlTextures::SizeOf(TextureId id) const {
    if (id <= 0 || id >= static_cast<TextureId>(textures.size()))
        return {};
    return {textures[id].bitmap.w, textures[id].bitmap.h};
}

const Bitmap& SdlTextures::VariantOf(TextureId id, const IRect& src, int w, int h, Rgba8 tint) {
    const VariantKey key{id, src.x, src.y, src.w, src.h, w, h, Pack(tint)};
    if (auto it = variants.find(key); it != variants.end()) {
        // splice relinks the node without copying it, so the stored lru iterator stays valid.
        variantOrder.splice(variantOrder.begin(), variantOrder, it->second.lru);
        return it->second.bitmap;
    }
    Bitmap b = SoftBlit::Resize(textures[id].bitmap, src, w, h, Pack(tint));
    const std::size_t bytes = b.px.size() * 4;
    // Evicts from the least recently used end until the new bitmap fits. A 720x1280 variant takes
    // 3,686,400 bytes, so 27 of them fit and a 28th pushes one out. A bitmap over the whole limit
    // empties the cache and is still stored.
    while (!variantOrder.empty() && variantBytes + bytes > kVariantBytesLimit) {
        auto last = variants.find(variantOrder.back());
        variantBytes -= last->second.bitmap.px.size() * 4;
        variants.erase(last);
        variantOrder.pop_back();
    }
    variantOrder.push_front(key);
    variantBytes += bytes;
    // The reference lasts until its entry is evicted, which a later VariantOf call can do, or
    // until Clear.
    return variants.emplace(key, Variant{std::move(b), variantOrder.begin()}).first->second.bitmap;
}

} // namespace Engine
