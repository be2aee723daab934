// Where the ad network stand-in answers (the local server) and who asks (the device): set once by the game
// when it initialises the SDK; every advert's requests and reports go there.
#pragma once

#include "engine/routine/Routine.h"

#include <functional>
#include <string>

namespace Sdk::Ads {

struct AdAnswer {
    bool filled = false;
    std::string adId;
    int delayMs = 0;
    std::string error; // "no fill", "network error", or the transport's failure
};

class AdNetworkConnection {
public:
    static void Configure(std::string host, std::string device);
    static bool Configured();
    static const std::string& Host();
    static const std::string& Device();

    // One ad request; the answer arrives after the unit's load delay, on the main thread.
    static Engine::Routine Request(std::string unit, std::string format, std::function<void(AdAnswer)> done);
    // "impression", "click" or "rewarded/complete" of a served advert; done(false) on any failure.
    static Engine::Routine Report(std::string what, std::string adId, std::function<void(bool)> done);
};

} // namespace Sdk::Ads
