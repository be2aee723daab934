// Engine colours as the 32-bit words SoftBlit reads: R in the low byte, alpha in the high byte.
#pragma once

#include <cstdint>

#include "engine/render/RenderDevice.h"

namespace Engine {

inline std::uint32_t Pack(Rgba8 c) {
    return std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) |
           (std::uint32_t(c.a) << 24);
}

} // namespace Engine
