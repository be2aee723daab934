// The installed package's version name and code, read anew on every call from the device.
#pragma once

#include <cstdint>
#include <string>

namespace Tovaro {

class AppPackageInfo {
public:
    static std::int32_t GetVersionCode();
    static std::string GetVersionName();
};

} // namespace Tovaro
