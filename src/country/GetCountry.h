// The simpler country report: looks the country up once it is created and reports the code as received
// to the store's fixed update-country address, storing nothing.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <chrono>
#include <string>

namespace Tovaro::Country {

class GetCountry : public Engine::Component {
public:
    // The report address; {0} the device identifier, {1} the code, both percent-encoded. Set from the
    // build settings' storeHost where the scene is composed.
    std::string url;
    std::string getCountryUrl;
    std::chrono::milliseconds requestTimeLimit{4000};

    // "${storeHost}" replaced: the address the store host's setting gives.
    static std::string ReportUrl(const std::string& storeHost);

    void Start() override;
    Engine::Routine SetCountry();
};

} // namespace Tovaro::Country
