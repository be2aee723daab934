// Chooses which invite flow the invite buttons open: the member-get-member flow in Brazil, the earlier
// flow elsewhere; in Brazil it also fetches the programme's switch and start date.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/referral/ReferralReplies.h"

#include <optional>
#include <string>

namespace Engine {
class Text;
}

namespace Tovaro::Referral {

class InviteManager : public Engine::Component {
public:
    // Shared by the whole app, refreshed each time an InviteManager is created.
    static bool memberCheckFlow;
    static std::optional<MemberGetMemberCheck> memberGetMember;

    Engine::Ref<Engine::SceneObject> modal;
    Engine::Event<> oldFlowEvent, newFlowEvent, oldFlowPutCodeEvent, newFlowPutCodeEvent;
    // The invite button's label and the text it shows in Brazil instead of its localized one.
    Engine::Ref<Engine::Text> loacalizeTextId;
    std::string customTextButton;

    void Awake() override;

    void InviteFriendEventButton();
    void PutFriendReferralCodeEventButton();

    // The programme's start date written dd/MM/yyyy; empty without a status or with a date that does not
    // read as yyyy-MM-dd.
    static std::string GetStartDate();

private:
    Engine::Routine FetchStatus();
};

} // namespace Tovaro::Referral
