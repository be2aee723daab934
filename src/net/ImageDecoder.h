// Turns downloaded PNG or JPEG bytes into a sprite; the platform layer installs the decoder, since the game
// library does not link the image codecs itself.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Tovaro::Networking {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

using ImageDecoder = std::function<Engine::Result<DecodedImage>(const std::string& bytes)>;
void SetImageDecoder(ImageDecoder decoder);
const ImageDecoder& GetImageDecoder();

// A sprite covering the whole image (0, 0 to its width and height), pivot at the centre; fails on an empty
// or inconsistent image.
Engine::Result<std::shared_ptr<Engine::Sprite>> MakeSprite(const std::string& name, DecodedImage image);

} // namespace Tovaro::Networking
