// Adds the earning parts to a composed game scene: the win points handler, the win menu's points and stars,
// the points label of the HUD and the daily-reward popup on the map.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeEarning(Engine::Scene& scene);

} // namespace Tovaro
