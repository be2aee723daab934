/*
 * Takes a device's serial from one process-wide atomic counter that starts at 1.
 */
#include "engine/render/RenderDevice.h"

#include <atomic>

namespace Engine {

namespace {
std::atomic<std::uint64_t> nextSerial{1};
}

RenderDevice::RenderDevice() : serial(nextSerial++) {}

} // namespace Engine
