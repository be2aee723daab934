// The member-get-member code entry: closed for a device the server already has a referral for; a valid
// code other than the player's own is sent, and an accepted one books the invited player's points.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/net/URLId.h"

#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine
namespace Tovaro::UI {
class ModalManager;
}

namespace Tovaro::Account {
class RegexInputField;
}

namespace Tovaro::Referral {

class InsertCodePainel : public Engine::Component {
public:
    // The panel for a player who already has a referral.
    static constexpr int kReferredPanel = 6;

    Engine::Ref<UI::ModalManager> modalManager;
    // Its pattern is Common::InviteCode::InputPattern(); the code is sent in capitals.
    Engine::Ref<Account::RegexInputField> codeInputField;
    Engine::Ref<Engine::Text> alertMenssage;
    Engine::Ref<Engine::Button> confirmButton;
    LocalizeURL::URLId urlId{"SetIndicatedByCode"};
    LocalizeURL::URLId urlIdVerifyCodeFlow{"VerifyCodeFlow"};

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void ConfirmCodeClick();

private:
    Engine::Routine CheckFlow();
    Engine::Routine SendCode(std::string friendCode);
    void ShowInvalid();
    // The typed code in capitals, and whether it is one (checked quietly, every frame).
    std::string CodeText() const;
    bool HasCode() const;
    Engine::EventToken valid, invalid, clicked;
};

} // namespace Tovaro::Referral
