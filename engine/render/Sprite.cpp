/*
 * Makes sprites that hold just a path or pixels, and turns them into a texture when Texture is
 * first called. The id is cached with the serial of the device that made it. File sprites share
 * one data root, read from the environment once unless set.
 */
#include "engine/render/Sprite.h"

#include <cstdlib>

namespace Engine {

namespace {

std::string& Root() {
    static std::string root = [] {
        const char* env = std::getenv("TOVARO_ROOT");
        return env && *env ? std::string(env) + "/data" : std::string("data");
    }();
    return root;
}

} // namespace

void Sprite::SetDataRoot(const std::string& folder) {
    Root() = folder;
}
std::string Sprite::DataRoot() {
    return Root();
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& path) {
    auto s = std::make_shared<Sprite>();
    s->spriteName = path;
    s->path = path;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<std::uint8_t> rgba) {
    auto s = std::make_shared<Sprite>();
    s->spriteName = std::move(name);
    s->w = width;
    s->h = height;
    s->pixels = std::move(rgba);
    return s;
}

TextureId Sprite::Texture(RenderDevice& device) const {
    // An id of 0 or a different device serial means the texture must be made again.
    if (id && deviceSerial == device.Serial())
        return id;
    deviceSerial = device.Serial();
    if (!path.empty()) {
        // Joined here, not in FromFile, so a root set before the first draw still applies.
        const std::string full = (!path.empty() && path[0] == '/') ? path : Root() + "/" + path;
        id = device.LoadTexture(full);
        const TextSize size = device.TextureSizeOf(id);
        w = size.w;
        h = size.h;
    } else {
        id = device.CreateTexture(w, h, pixels);
    }
    return id;
}

} // namespace Engine
