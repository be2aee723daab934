// The AdGate wall's settings ("Config/AdGateConfig") and the addresses built from them: the wall with its sub
// ids and the device's identifiers, and the query of the latest conversions. Every value travels without
// white space and percent-encoded.
#pragma once

#include "engine/core/Result.h"

#include <string>
#include <vector>

namespace Tovaro::Ads {

struct AdGateConfig {
    bool debugMode = false;
    std::string offerWallUrlLive; // "{host}/{0}/{1}?": wall code, user id
    std::string conversionUrl;    // "{host}/apiv1/vc/{0}/users/{1}/get_latest_conversions"
    std::string sdk = "tovaro-engine";
    std::string url;         // the last address built
    std::string mapWallCode; // the wall the map's button opens

    // The settings asset, with ${storeHost} replaced by the build's store host.
    static Engine::Result<AdGateConfig> Load();
    static AdGateConfig& current();

    // Nothing for an empty wall code (the load fails); an empty user id takes the device identifier.
    Engine::Result<std::string> GetOfferWallUrlWithParams(const std::string& wallCode,
                                                          const std::string& userId,
                                                          const std::vector<std::string>& parameters);
    Engine::Result<std::string> GetConversionListUrlWithParams(const std::string& wallCode,
                                                               const std::string& userId,
                                                               const std::vector<std::string>& parameters);
    std::string GetDefaultDeviceIdentifiers() const;
    static std::string RemoveSpace(const std::string& text);
    static std::string AddKeyValueToUrl(const std::string& key, const std::string& value);
};

} // namespace Tovaro::Ads
