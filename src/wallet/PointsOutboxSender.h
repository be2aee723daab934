// Sends the pending gains of the outbox to the ledger, oldest first, one round at a time: a booked gain
// leaves the outbox and sets the balance the server answers; a gain refused for good (HTTP 4xx) leaves it
// and is announced once; no reply or a 5xx keeps it, and the next round waits longer (1 s doubling to 5 min).
#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"

#include <string>

namespace Tovaro::Networking {

class PointsOutboxSender {
public:
    // Starts a round on the static runner unless one is running; returns the running round.
    static Engine::RoutineHandle SendNow();
    // Starts a round when the growing delay since the last failed one has passed (now: real seconds).
    static void SendIfDue(double now);

    // Raised after every change of the pending gains (booked, refused, added).
    static inline Engine::Event<> changed;
    // A gain the server refused for good: (type, points). The player is told once.
    static inline Engine::Event<const std::string&, int> refused;

    // A round is sending (it may be between two requests).
    static bool Busy();

    static double RetryDelaySeconds(int failedRounds);
    static void ResetForTests();
};

} // namespace Tovaro::Networking
