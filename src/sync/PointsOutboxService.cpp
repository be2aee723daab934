/*
 * Drives the outbox sender from three places: Start and the connectivity event force a round,
 * while Update asks on each frame whether one is due.
 */
#include "src/sync/PointsOutboxService.h"

#include "engine/time/Clock.h"
#include "src/ui/CheckConnectionInternet.h"
#include "src/wallet/PointsOutboxSender.h"

namespace Tovaro::Networking {

void PointsOutboxService::Start() {
    connectionToken = CheckConnectionInternet::checkConnectionEvent.Add([](bool connected) {
        if (connected)
            PointsOutboxSender::SendNow();
    });
    PointsOutboxSender::SendNow();
}

void PointsOutboxService::Update() {
    // Realtime ignores the time scale, so a retry can fall due while the game is paused.
    PointsOutboxSender::SendIfDue(Engine::Clock::Current().realtimeSinceStartup());
}

// The event is static and outlives this component, so the handler is taken off here.
void PointsOutboxService::OnDestroy() {
    CheckConnectionInternet::checkConnectionEvent.Remove(connectionToken);
}

} // namespace Tovaro::Networking
