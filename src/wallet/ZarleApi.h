// Books entries in the server's points ledger; the local balance moves only by what the server confirms.
#pragma once

#include "engine/routine/Routine.h"
#include "src/net/URLId.h"
#include "src/wallet/ResultPoints.h"

#include <functional>
#include <optional>
#include <string>

namespace Tovaro::Networking {

class ZarleApi {
public:
    static const LocalizeURL::URLId& newFlowPointsUrl();

    // One entry for this device; on `success` the reply's `points` are added to the balance. An endpoint
    // configuration error makes no request and returns an empty handle.
    static Engine::RoutineHandle SetPointsGainType(const std::string& type, int points);

    // One entry for another device (an inviter's reward); the caller gets the reply, the balance is
    // untouched.
    static Engine::RoutineHandle SetPointsGainType(const std::string& type, int points,
                                                   const std::string& deviceId,
                                                   std::function<void(std::optional<ResultPoints>)> callback);

    static void CallBackNewFlow(std::optional<ResultPoints> reply);
};

} // namespace Tovaro::Networking
