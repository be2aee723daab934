// The member-get-member referral panel: the inviter's counters, its Pix payments and the cash button, all
// from the server's reply; the amounts are the server's, never typed.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/referral/ReferralReplies.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
class Sprite;
class Text;
} // namespace Engine
namespace Tovaro {
class Table;
}
namespace Tovaro::UI {
class ModalManager;
}
namespace Tovaro::Pix {
class PixTradeModal;
}

namespace Tovaro::Referral {

class IndicationPainelInvite : public Engine::Component {
public:
    Engine::Ref<UI::ModalManager> modal;
    Engine::Ref<Engine::Button> cashButton;
    Engine::Ref<Engine::Text> amountIndicationsText;
    Engine::Ref<Engine::Text> exchangedIndicationText;
    Engine::Ref<Table> tableTransactions;
    std::shared_ptr<Engine::Sprite> doneSprite, pendingSprite;
    // Format texts with {0} for an amount, written "10,50".
    std::string cashAvaliableMenssage = "Sacar R$ {0}";
    std::string cashNotAvaliableMenssage = "Faltam R$ {0}";
    // Empty: storeHost + the show-indications path; {0} is the device identifier.
    std::string url;
    Engine::Ref<Pix::PixTradeModal> tradeModal;
    Engine::Ref<Engine::SceneObject> dataPix;
    // Raised by the cash button with the server's available money, after the trade modal was given it: the
    // other withdrawal forms take the amount from here.
    Engine::Event<double> cashRequested;

    std::optional<MemberGetMemberStatus> memberStatus;

    void Awake() override;
    void OnEnable() override;
    // A request still on its way ends with the panel: the overlay it showed closes with it.
    void OnDisable() override;
    void OnDestroy() override;

    void CashEventButton();
    std::string GetMenssageChashButton() const;
    // Fills the panel from a reply; nothing (the overlay closed, the panel as it was) for none.
    void Show(const std::optional<MemberGetMemberStatus>& reply);

private:
    Engine::Routine Fetch(std::string target);
    Engine::EventToken clicked;
    bool fetching = false;
};

} // namespace Tovaro::Referral
