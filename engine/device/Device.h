// What the game asks of the device: its identifier, language, network reachability, links, clipboard and
// package.
#pragma once

#include "engine/device/SystemLanguage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

struct PackageInfo {
    std::string packageName;
    std::string versionName;
    std::int32_t versionCode = 0;
};

class Device {
public:
    virtual ~Device() = default;

    // Stable across runs of the app on this device.
    virtual std::string deviceUniqueIdentifier() = 0;
    virtual SystemLanguage systemLanguage() = 0;
    // The locale tag behind the language, "pt-BR" or "en"; "" when unknown.
    virtual std::string systemLocale() = 0;
    virtual NetworkReachability internetReachability() = 0;
    // True when the link was handed to the system; false when refused or failed (the reason is logged).
    virtual bool OpenURL(std::string_view url) = 0;
    virtual std::string GetClipboard() = 0;
    virtual void SetClipboard(std::string_view text) = 0;
    virtual PackageInfo packageInfo() = 0;
    // "Linux", "Android", "Scripted".
    virtual std::string platform() = 0;

    // The device in use; a DesktopDevice until another one is set. A reference from Current() is valid
    // until the next SetCurrent; nullptr goes back to the desktop device.
    static Device& Current();
    static void SetCurrent(std::shared_ptr<Device> device);
};

} // namespace Engine
