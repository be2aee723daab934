// The installed level-pack version and the version text the game shows ("v1.0.5.27/07").
#pragma once

#include <cstdint>
#include <string>

namespace Tovaro::Data {

class Version {
public:
    // "LevelsPackVersionCode"; absent: VersionSettings' levelversion.
    static std::int32_t levelsPackVersionCode();
    static void SetLevelsPackVersionCode(std::int32_t value);

    // "v{name}.{code}/{pack:00}".
    static std::string gameVersion();
};

} // namespace Tovaro::Data
