// The build settings (data/BuildSettings.json): cipher keys, hosts, contact, ad, push and storage ids. Read
// and checked once at start; a missing or malformed setting stops start-up with a message naming it.
#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Tovaro {

struct BuildSettingsData {
    std::string crypyKey;                       // pass phrase of the value cipher
    std::array<std::uint8_t, 8> cryptNameKey{}; // DES key and vector of the name cipher
    std::string storeHost;                      // TOVARO_STORE_HOST, when set, replaces it
    // These may be written on the store host ("${storeHost}/site"); they hold the address it resolves to.
    std::string siteHost;
    std::string postalCodeLookupHost;
    std::string getCountryUrl;       // the IP geolocation service's JSON address
    std::string appUpdateServiceUrl; // the in-app update service's address
    std::string whatsAppShareHost;
    std::string contactEmail;
    std::string admobAppId;
    std::string admobBannerId;
    std::string admobInterstitialId;
    std::string admobRewardedId;
    std::string admobAppOpenId;
    std::string videoAdsAppId;
    std::string videoAdsBannerId;
    std::string videoAdsRewardedId;
    std::string oneSignalAppId;
    std::string storageBucket;
    // Library name the binary object files write for the record classes.
    std::string nrbfLibraryName;
    nlohmann::json raw; // every setting as read (placeholders unresolved), for settings other parts own
};

class BuildSettings {
public:
    // The settings, loaded from the resources ("BuildSettings") on first use; throws std::runtime_error
    // naming the bad setting, which stops start-up.
    static const BuildSettingsData& Instance();
    // Replaces the loaded settings (tests, tools that read another file).
    static void Set(BuildSettingsData settings);
    // Forgets the loaded settings so the next Instance() reads the file again.
    static void Reset();

    // Checks every setting; the error names the source and the setting.
    static Engine::Result<BuildSettingsData> Parse(const nlohmann::json& json, std::string_view source);
    static Engine::Result<BuildSettingsData> LoadFile(const std::string& path);
};

} // namespace Tovaro
