/*
 * Thin accessors that each pick one field from the current device's package info and hold no
 * state.
 */
#include "src/core/AppPackageInfo.h"

#include "engine/device/Device.h"

namespace Tovaro {

std::int32_t AppPackageInfo::GetVersionCode() {
    return Engine::Device::Current().packageInfo().versionCode;
}

std::string AppPackageInfo::GetVersionName() {
    return Engine::Device::Current().packageInfo().versionName;
}

} // namespace Tovaro
