// Opens the kit's daily-reward popup once a day when the map is shown (and closes it when a level starts),
// and books its reward through the popup's one local credit of gems and points. While another popup of the
// map is open the reward waits for it to close, so two cards never stand on each other.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class SceneObject;
}
namespace Kit::View {
class DailyReward;
}

namespace Tovaro {

class DailyRewardOnMap : public Engine::Component {
public:
    Engine::Ref<Kit::View::DailyReward> popup;
    // Popups of the map that the reward gives way to.
    std::vector<Engine::Ref<Engine::SceneObject>> before;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Wires the popup's collect action to the credit of the day's reward.
    static void Wire(Kit::View::DailyReward& popup);

private:
    bool AnotherIsOpen() const;
    void ShowOrWait();
    Engine::EventToken mapToken;
    Engine::EventToken gameToken;
    bool waiting = false; // due on the map, held back by another popup
};

} // namespace Tovaro
