// A picture downloaded or loaded at run time: its decoded pixels, the rectangle it covers and its pivot.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tovaro::Networking {

struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Rectangle in texture pixels and pivot as a fraction of it.
    float rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
};

// Decoded pixels of a PNG or JPEG file.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The platform layer installs the decoder (the game library does not link the image codecs itself).
using ImageDecoder = std::function<Engine::Result<DecodedImage>(const std::string& bytes)>;
void SetImageDecoder(ImageDecoder decoder);
const ImageDecoder& GetImageDecoder();

// A sprite covering the whole image, pivot at the centre; fails on an empty or inconsistent image.
Engine::Result<Sprite> MakeSprite(DecodedImage image);

} // namespace Tovaro::Networking
