#include "src/referral/ModalManagerIndication.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "src/referral/ReferralPrefKeys.h"

namespace Tovaro::Referral {

void ModalManagerIndication::Start() {
    Engine::Scene* scene = sceneObject()->scene();
    Engine::SceneObject* found = scene ? scene->FindObject("Invite") : nullptr;
    if (!found) {
        Engine::Log::Warning("ModalManagerIndication: no scene object named Invite");
        return;
    }
    Invite = found;
    found->SetActive(Engine::PlayerPrefs::HasKey(ReferralPrefKeys::SendRegisterInfoOk));
}

void ModalManagerIndication::OpenInvitedPix() {
    if (Engine::SceneObject* redeem = redeemInvited.Get())
        redeem->SetActive(false);
    if (Engine::SceneObject* form = pixForm.Get())
        form->SetActive(true);
}

} // namespace Tovaro::Referral
