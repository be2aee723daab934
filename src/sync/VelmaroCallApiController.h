// Pushes the player's local values to the server when the game starts and on every change of the balance.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "src/core/MMEventListener.h"
#include "src/wallet/UserEvent.h"

namespace Tovaro::Networking {

class VelmaroCallApiController : public Engine::Component, public Tools::MMEventListener<Tools::UserEvent> {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnMMEvent(Tools::UserEvent event) override;

private:
    Engine::EventToken subscriptionObserver;
};

} // namespace Tovaro::Networking
