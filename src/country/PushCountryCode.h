// Finds the player's country from the device's public address and reports it to the store server when it
// differs from the stored one; the launcher runs it and waits for it before the game scene.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "src/net/URLId.h"
#include "src/wallet/Countries.h"

#include <chrono>
#include <string>

namespace Tovaro::Country {

class PushCountryCode : public Engine::Component {
public:
    bool showLogs = false;
    LocalizeURL::URLId urlID{"PushCountryCode"};
    // The geolocation service's JSON address, from the build settings where the scene is composed.
    std::string getCountryUrl;
    bool isTestMode = false;
    CountrySystem::Countries countryTest = CountrySystem::Countries::US;
    // Each of the two requests ends by then, so a silent service cannot hold the launcher.
    std::chrono::milliseconds requestTimeLimit{4000};

    // Logs "teste", starts the country routine on this component and returns its handle at once.
    Engine::RoutineHandle SendCrountryAsync();

private:
    Engine::Routine CountryRoutine();
};

} // namespace Tovaro::Country
