// Fetches the player's own invite code from the server once per install.
#pragma once

#include "engine/scene/Component.h"
#include "src/net/URLId.h"

namespace Tovaro::Referral {

class GenerateInviteCode : public Engine::Component {
public:
    LocalizeURL::URLId urlGenerateInviteCode{"GenerateInviteCode"};

    void Awake() override;

private:
    Engine::Routine Fetch();
};

} // namespace Tovaro::Referral
