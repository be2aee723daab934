// The referral entry point: the scene object "Invite" shows only for a player whose registration data was
// sent; the referral withdrawal opens the Pix form in place of the redemption panel.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro::Referral {

class ModalManagerIndication : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> pixForm, redeemInvited, Invite;

    void Start() override;
    void OpenInvitedPix();
};

} // namespace Tovaro::Referral
