// Books entries in the server's points ledger; the local balance moves only by what the server confirms.
// This device's gains go through the durable outbox (PointsOutbox), so a gain shown is never lost.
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

    // One entry for this device: kept in the outbox, then sent; on `success` the balance follows the reply.
    // Returns the sending round (empty when nothing could be sent).
    static Engine::RoutineHandle SetPointsGainType(const std::string& type, int points);

    // The two halves of SetPointsGainType, for a caller that must record the gain before it marks what
    // earned it (a won level): the gain is durable once QueuePointsGain returns true.
    static bool QueuePointsGain(const std::string& type, int points);
    static Engine::RoutineHandle SendQueuedGains();

    // One entry for another device (an inviter's reward); the caller gets the reply, the balance is
    // untouched.
    static Engine::RoutineHandle SetPointsGainType(const std::string& type, int points,
                                                   const std::string& deviceId,
                                                   std::function<void(std::optional<ResultPoints>)> callback);

    static void CallBackNewFlow(std::optional<ResultPoints> reply);
};

} // namespace Tovaro::Networking
