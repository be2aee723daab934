// A picture to draw: a PNG file under data/ or pixels drawn by code; its texture is made on first use per
// device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace Engine {

class Sprite {
public:
    // path is relative to the data folder ("art/candy_red.png"); an absolute path is used as is.
    static std::shared_ptr<Sprite> FromFile(const std::string& path);
    static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                              std::vector<std::uint8_t> rgba);

    // The data folder: TOVARO_ROOT/data when that variable is set, else "data" under the working folder.
    static void SetDataRoot(const std::string& folder);
    static std::string DataRoot();

    const std::string& name() const { return spriteName; }
    // For file sprites the size is known once the texture exists.
    int width() const { return w; }
    int height() const { return h; }

    TextureId Texture(RenderDevice& device) const;

    // Pixels at each edge that stay unstretched when the sprite is drawn sliced (rounded panels).
    int border = 0;

private:
    std::string spriteName;
    std::string path;
    std::vector<std::uint8_t> pixels;
    mutable int w = 0, h = 0;
    mutable TextureId id = 0;
    mutable std::uint64_t deviceSerial = 0;
};

} // namespace Engine
