// Keeps the outbox moving in the running game: a round at start, on every reconnection, and again after the
// growing delay of a failed round; the user sync sends one of its own. Composed by the game scene.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace Tovaro::Networking {

class PointsOutboxService : public Engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::EventToken connectionToken;
};

} // namespace Tovaro::Networking
