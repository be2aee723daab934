/*
 * Holds the one image decoder of the process, empty until one is installed, and builds sprites
 * from decoded pixels once their size has been checked.
 */
#include "src/net/ImageDecoder.h"

#include "engine/render/Sprite.h"

namespace Tovaro::Networking {

namespace {
ImageDecoder& Decoder() {
    static ImageDecoder decoder;
    return decoder;
}
} // namespace

void SetImageDecoder(ImageDecoder decoder) {
    Decoder() = std::move(decoder);
}
const ImageDecoder& GetImageDecoder() {
    return Decoder();
}

Engine::Result<std::shared_ptr<Engine::Sprite>> MakeSprite(const std::string& name, DecodedImage image) {
    using Out = Engine::Result<std::shared_ptr<Engine::Sprite>>;
    if (image.width <= 0 || image.height <= 0)
        return Out::Fail("the image has no pixels");
    // Four bytes per pixel, so 2 x 3 needs 24; widening before the multiplication keeps the
    // product out of int.
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return Out::Fail("the image's pixel data does not match its size");
    return Engine::Sprite::FromPixels(name, image.width, image.height, std::move(image.rgba));
}

} // namespace Tovaro::Networking
