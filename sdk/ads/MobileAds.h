// The ad SDK's start: it connects to the ad network stand-in once and keeps the hidden object on which the
// adverts' requests run, so that they survive scene loads. Every completion arrives on the main thread.
#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <string>

namespace Sdk::Ads {

class MobileAds {
public:
    // The network at host (the local server), asked on behalf of device; done() once ready.
    static void Initialize(const std::string& host, const std::string& device, std::function<void()> done);
    static bool IsInitialized();
    // Runs an advert's routine on the SDK's host object; false before Initialize.
    static bool Run(Engine::Routine routine);
};

} // namespace Sdk::Ads
