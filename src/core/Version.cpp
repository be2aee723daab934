/*
 * Keeps the level-pack version in the player preferences, with the settings asset as fallback, and
 * joins it with the package's name and code into one text.
 */
#include "src/core/Version.h"

#include "engine/prefs/PlayerPrefs.h"
#include "src/core/AppPackageInfo.h"
#include "src/core/CorePrefKeys.h"
#include "src/core/VersionSettings.h"

#include <cstdio>

namespace Tovaro::Data {

std::int32_t Version::levelsPackVersionCode() {
    if (!Engine::PlayerPrefs::HasKey(CorePrefKeys::LevelsPackVersionCode))
        return VersionSettings::Instance().levelversion;
    // The fallback argument is evaluated before the call, so the settings asset is loaded, and can
    // throw, even when a version is stored.
    return Engine::PlayerPrefs::GetInt(CorePrefKeys::LevelsPackVersionCode,
                                       VersionSettings::Instance().levelversion);
}

void Version::SetLevelsPackVersionCode(std::int32_t value) {
    Engine::PlayerPrefs::SetInt(CorePrefKeys::LevelsPackVersionCode, value);
}

std::string Version::gameVersion() {
    // "00" pads to two digits and keeps the sign of a negative pack number before them, as .NET does.
    const std::int32_t pack = levelsPackVersionCode();
    char packText[16];
    // Widening to long long lets the smallest 32-bit value be negated without overflow. 7 gives
    // "07", -7 gives "-07" and 123 stays "123".
    std::snprintf(packText, sizeof packText, pack < 0 ? "-%02lld" : "%02lld",
                  pack < 0 ? -static_cast<long long>(pack) : static_cast<long long>(pack));
    return "v" + AppPackageInfo::GetVersionName() + "." + std::to_string(AppPackageInfo::GetVersionCode()) +
           "/" + packText;
}

} // namespace Tovaro::Data
