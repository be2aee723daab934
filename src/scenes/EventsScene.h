// Adds the events to the map: the tournament button with its invitation, result and status modals, the
// daily challenge panel, the event-day check and the seasonal pictures on the map's background.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeEvents(Engine::Scene& scene);

} // namespace Tovaro
