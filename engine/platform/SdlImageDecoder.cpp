/*
 * Decodes an in-memory picture through SDL_image, converts it to RGBA byte order and copies it
 * into a tightly packed buffer. Each failure returns a message, and the surfaces made so far are
 * freed on the way out.
 */
#include "engine/platform/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace Engine {

Result<DecodedPixels> SdlImageDecoder::Decode(const std::string& bytes) {
    if (bytes.empty())
        return Result<DecodedPixels>::Fail("the picture is empty");
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream)
        return Result<DecodedPixels>::Fail(std::string("cannot read the picture: ") + SDL_GetError());
    // The 1 makes SDL_image close the stream, on failure as well, so no path below has to. The
    // stream reads the caller's bytes in place.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (!loaded)
        return Result<DecodedPixels>::Fail(std::string("not a picture: ") + IMG_GetError());
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > kMaxSide || loaded->h > kMaxSide) {
        SDL_FreeSurface(loaded);
        return Result<DecodedPixels>::Fail("the picture is larger than " + std::to_string(kMaxSide) +
                                           " pixels a side");
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        return Result<DecodedPixels>::Fail(std::string("cannot convert the picture: ") + SDL_GetError());
    DecodedPixels pixels;
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    // Rows in the surface may be padded to its pitch, while the result holds exactly width times 4
    // bytes a row, hence the copy row by row.
    pixels.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

} // namespace Engine
