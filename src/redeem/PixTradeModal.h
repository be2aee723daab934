// The Pix form that withdraws the money earned through referrals: full name, personal e-mail, postal code,
// state and phone, then the key of the chosen type as the sixth input. The amount is the one the referral
// panel was given by the server; the server pays it only when it equals the money available.
#pragma once

#include "engine/event/Event.h"
#include "src/account/RegisterModal.h"
#include "src/net/URLId.h"
#include "src/redeem/UserIndication.h"
#include "src/redeem/UserPix.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Dropdown;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Pix {

class PixTradeModal : public Account::RegisterModal {
public:
    using Input = Engine::Ref<Account::RegexInputField>;

    // The key type selected when the form is created.
    KeyPix keyPix = KeyPix::CPF_CNPJ;
    Engine::Ref<Engine::Dropdown> dropdown;
    std::vector<Input> dropdownOptions; // in KeyPix order
    UserIndication user;
    LocalizeURL::URLId urlId{"PixTrade"};
    Engine::Event<> sucessSendMenssage;
    Input currentKeyPix;
    float valueToTrade = 0;
    // The form's panel, shown by ShowModal and hidden by CloseModal.
    Engine::Ref<Engine::SceneObject> modal;
    // Where the amount is shown, formatted with {0} for it in reais ("10,50"); optional.
    Engine::Ref<Engine::Text> valueText;
    std::string valueFormat = "R$ {0}";

    void ShowModal();
    void OpenFormWithData(const UserIndication& userIndication);
    void SetValueToTrade(float value);
    void CloseModal();
    void DropdownKeyOnValueChange(int value);
    void SendMenssage(const std::vector<std::string>& values) override;
    void OnReply(const std::optional<ResultTradePoints>& reply);

protected:
    void SetUp() override;

private:
    bool sending = false;
};

} // namespace Tovaro::Pix
