// Grants the points of a won level: 3 for the first win of a new level, 3 for a forced win in wait mode.
#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace Tovaro {

class WinPointsHandler : public Engine::Component {
public:
    static constexpr int pointsPerWin = 3;

    void Awake() override;
    void OnDestroy() override;

    // On the controller's OnWin. "LastLevelPlayed" advances before the request, so a failed request never
    // lets the same level earn twice; the balance moves only by what the server confirms. Returns the
    // request's handle (empty when the win earns nothing).
    static Engine::RoutineHandle OnWin();
    // On the controller's OnMapState.
    static void OnMapState();

private:
    Engine::EventToken winToken;
    Engine::EventToken mapToken;
};

} // namespace Tovaro
