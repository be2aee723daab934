// Opens the kit's daily-reward popup once a day when the map is shown (and closes it when a level starts),
// and books its reward through the popup's one local credit of gems and points.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Kit::View {
class DailyReward;
}

namespace Tovaro {

class DailyRewardOnMap : public Engine::Component {
public:
    Engine::Ref<Kit::View::DailyReward> popup;

    void Awake() override;
    void OnDestroy() override;

    // Wires the popup's collect action to the credit of the day's reward.
    static void Wire(Kit::View::DailyReward& popup);

private:
    Engine::EventToken mapToken;
    Engine::EventToken gameToken;
};

} // namespace Tovaro
