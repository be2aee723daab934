// Puts the rate-us panel on screen at a return to the map, once remote configuration is ready, when the
// player has reached the remotely set level and has neither rated nor declined in the last three days.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/core/MMEventListener.h"
#include "src/play/GameEvent.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Tovaro::Rating {

class RateUsModal;

class RateUsManager : public Engine::Component, public Tools::MMEventListener<Tools::GameEvent> {
public:
    // Builds one panel under the given parent and returns its root, which holds a RateUsModal.
    std::function<Engine::SceneObject*(Engine::SceneObject* parent)> rateUsModal;
    Engine::SceneObject* content = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnMMEvent(Tools::GameEvent gameEvent) override;

    Engine::Routine CheckRateUs();

    // Whole days that must pass after a not-now.
    static constexpr int kDaysBetweenOffers = 3;

private:
    // At most one panel at a time: every return to the map starts a check, and the player may not have
    // answered the last one yet.
    Engine::Ref<RateUsModal> shown;
};

} // namespace Tovaro::Rating
