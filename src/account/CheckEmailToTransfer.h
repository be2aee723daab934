// The guard on the way to the points transfers: tells the scene whether the player is not registered,
// registered with an e-mail not yet confirmed, or confirmed. Once confirmed it never asks the server again.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "src/account/UrlEmailCheck.h"
#include "src/net/URLId.h"

#include <optional>

namespace Tovaro::Account {

class CheckEmailToTransfer : public Engine::Component {
public:
    LocalizeURL::URLId urlEmailCheck{"EmailCheck"};
    std::optional<UrlEmailCheck> check;
    Engine::Event<> eventNoEmailConfirm;
    Engine::Event<> eventNoUserRegister;
    // The hook the redemption menu joins: the player may go on into the transfer flow.
    Engine::Event<> eventEmailConfirmed;

    void OnClick();
    // A check's routine ends with the object: the spinner it showed must not stay.
    void OnDisable() override;

private:
    bool checking = false;
};

} // namespace Tovaro::Account
