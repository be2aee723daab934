// The Pix form: name, e-mail, the key of the chosen type, postal code, state and phone, checked in that
// order before the request is sent; an accepted request books the amount as spent and is kept for the next.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/net/URLId.h"
#include "src/redeem/UserPix.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Dropdown;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Account {
class RegexInputField;
}

namespace Tovaro::Pix {

class PixTransferController : public Engine::Component {
public:
    using Input = Engine::Ref<Account::RegexInputField>;

    LocalizeURL::URLId urlID{"PixTransfer"};
    Input nameInput, emailInput;
    Engine::Ref<Engine::Dropdown> dropdownKeyPix;
    std::vector<Input> dropdownOptions; // in KeyPix order
    Input inputCep, provinceInput, phoneNumberInput;
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Text> alertMenssage;
    Engine::Ref<Engine::SceneObject> settingsButton, pixSuccess, pixAlert;
    // The form's own panel, shown and hidden by ShowModal and CloseModal.
    Engine::Ref<Engine::SceneObject> modal;

    std::vector<Input> validateRegexs;
    Input currentKeyPix;
    KeyPix keyPix = KeyPix::CPF_CNPJ;
    UserPix userpixdata;
    UserPix pix;

    void Awake() override;
    void OnDestroy() override;

    void ShowModal();
    void OpenFormWithData();
    void CloseModal();
    void ClosePixSuccess();
    void ResetModal();
    void SendUser();
    void DropdownKeyOnValueChange(int value);
    void AletMenssage(const std::string& text);
    void OnReply(const std::optional<ResultTradePoints>& reply);

private:
    void Watch(const Input& input);
    void Unwatch(const Input& input);

    struct Watched {
        Input input;
        Engine::EventToken valid, invalid;
    };
    std::vector<Watched> watched;
    bool sending = false;
};

} // namespace Tovaro::Pix
