/*
 * Keeps one decoder for the whole program in a function-local static, and turns decoded pixels
 * into a sprite once their byte count matches their size.
 */
#include "src/net/Sprite.h"

namespace Tovaro::Networking {

namespace {
ImageDecoder& Decoder() {
    static ImageDecoder decoder;
    return decoder;
}
} // namespace

void SetImageDecoder(ImageDecoder decoder) { Decoder() = std::move(decoder); }
const ImageDecoder& GetImageDecoder() { return Decoder(); }

Engine::Result<Sprite> MakeSprite(DecodedImage image) {
    if (image.width <= 0 || image.height <= 0)
        return Engine::Result<Sprite>::Fail("the image has no pixels");
    // Four bytes per pixel: 2 by 3 pixels need 24. Casting before multiplying keeps the product
    // out of int, which large sides would overflow.
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return Engine::Result<Sprite>::Fail("the image's pixel data does not match its size");
    Sprite sprite;
    sprite.width = image.width;
    sprite.height = image.height;
    sprite.rgba = std::move(image.rgba);
    sprite.rectWidth = static_cast<float>(image.width);
    sprite.rectHeight = static_cast<float>(image.height);
    return sprite;
}

} // namespace Tovaro::Networking
