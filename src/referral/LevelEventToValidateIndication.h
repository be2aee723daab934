// The earlier flow's inviter reward: once the invited player has reached the target level, the app asks
// the server, once per install, to credit the inviter it knows by the referral's token.
#pragma once

#include "engine/scene/Component.h"

namespace Tovaro::Referral {

class LevelEventToValidateIndication : public Engine::Component {
public:
    int levelTarget = 10;

    static bool IsValidatedIndication();
    static void SetIsValidatedIndication(bool value);

    void Awake() override;
};

} // namespace Tovaro::Referral
