/*
 * Keeps the one current Device in a slot guarded by a mutex, filled with a DesktopDevice on first
 * use or after a null was set.
 */
#include "engine/device/Device.h"

#include "engine/device/DesktopDevice.h"

#include <mutex>

namespace Engine {

namespace {
struct Slot {
    std::mutex mutex;
    std::shared_ptr<Device> device;
};
Slot& TheSlot() {
    static Slot slot;
    return slot;
}
} // namespace

Device& Device::Current() {
    auto& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    if (!slot.device)
        slot.device = std::make_shared<DesktopDevice>();
    // The lock covers the slot only, not later calls on the returned device.
    return *slot.device;
}

void Device::SetCurrent(std::shared_ptr<Device> device) {
    auto& slot = TheSlot();
    std::lock_guard lock(slot.mutex);
    slot.device = std::move(device);
}

} // namespace Engine
