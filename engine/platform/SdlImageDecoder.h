// Decodes downloaded PNG or JPEG bytes into RGBA pixels with SDL_image, for pictures that arrive over the
// web.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct DecodedPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom, 4 bytes a pixel
};

class SdlImageDecoder {
public:
    // Pictures larger than this on either side are refused rather than decoded into a huge buffer.
    static constexpr int kMaxSide = 4096;

    static Result<DecodedPixels> Decode(const std::string& bytes);
};

} // namespace Engine
