// Adds the earning parts to a composed game scene: the win points handler, the win menu's points and stars,
// the points and limit labels of the HUD and the daily-reward popup on the map.
#pragma once

#include <string>
#include <vector>

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeEarning(Engine::Scene& scene);

// The daily-reward popup over the map, one tile per amount (day 1 first), opened once a day when the map
// shows: a root canvas "DailyReward" with the popup on "Panel" and the result on "Message".
void ComposeDailyReward(Engine::Scene& scene,
                        const std::vector<std::string>& amounts = {"1", "2", "3", "4", "5", "6", "10"});

} // namespace Tovaro
