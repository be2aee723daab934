// The simple referral withdrawal form that sends its data to the store's fixed path. The state code is the
// one the postal-code lookup fills on the same form, the key type and key come from the drop-down and its
// validated key input, and the amount is the server's available money, shown and never typed: a key fixed
// in a setting would pay a stranger.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/redeem/UserPix.h"

#include <string>
#include <vector>

namespace Engine {
class Dropdown;
class InputField;
class SceneObject;
class Text;
} // namespace Engine
namespace Tovaro::Account {
class RegexInputField;
}

namespace Tovaro::Referral {

class PixIndication : public Engine::Component {
public:
    using KeyPix = Pix::KeyPix;

    Engine::Ref<Engine::SceneObject> pixFormModal, modalSuccess, alert;
    Engine::Ref<Engine::Text> alertText;
    Engine::Ref<Engine::InputField> name, email, cep, phoneNumber;
    // The state code input that the postal-code lookup (CepCompleteInput on this form) fills and locks.
    Engine::Ref<Account::RegexInputField> ufInput;
    Engine::Ref<Engine::Dropdown> dropdownKeyPix;
    std::vector<Engine::Ref<Account::RegexInputField>> dropdownOptions; // in KeyPix order
    // Where the amount is shown, formatted with {0} for it in reais ("10,50"); optional.
    Engine::Ref<Engine::Text> moneyText;
    std::string moneyFormat = "R$ {0}";

    float transferred_money = 0;
    KeyPix key_type = KeyPix::CPF_CNPJ;
    std::string key;
    std::string userName, userEmail, userCep, UF, PhoneNumber;

    void Awake() override;

    // The server's available money, from the referral panel's reply.
    void SetTransferredMoney(float value);
    void SubmitForm();
    void CleanForm();
    // The key input of the chosen type shows; the others hide.
    void DropdownKeyOnValueChange(int value);

private:
    Engine::Routine Send(std::string url);
    void ShowAlert(const std::string& text);
    Account::RegexInputField* CurrentKey() const;
    bool sending = false;
};

} // namespace Tovaro::Referral
