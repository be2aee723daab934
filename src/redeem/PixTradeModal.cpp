#include "src/redeem/PixTradeModal.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/RegexInputField.h"
#include "src/core/PrefsExtensions.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/redeem/PixTradeValue.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleData.h"

#include <algorithm>

namespace Tovaro::Pix {

namespace {

// The five inputs before the key, in the order the form lists them.
enum Position : size_t { kName = 0, kEmail = 1, kCep = 2, kState = 3, kPhone = 4, kKey = 5 };

void Fill(Account::RegexInputField* rx, const std::string& text) {
    if (rx)
        if (Engine::InputField* field = rx->inputField())
            field->SetText(text);
}

} // namespace

void PixTradeModal::SetUp() {
    RegisterModal::SetUp();
    Engine::Ref<PixTradeModal> self(this);
    if (Engine::Dropdown* d = dropdown.Get())
        d->onValueChanged.Add([self](int value) {
            if (PixTradeModal* m = self.Get())
                m->DropdownKeyOnValueChange(value);
        });
    DropdownKeyOnValueChange(static_cast<int>(keyPix));
}

void PixTradeModal::DropdownKeyOnValueChange(int value) {
    if (value < 0 || static_cast<size_t>(value) >= dropdownOptions.size()) {
        Engine::Log::Error("PixTradeModal: no key input for the key type " + std::to_string(value));
        return;
    }
    keyPix = static_cast<KeyPix>(value);
    Engine::Log::Info(std::string(KeyPixName(keyPix)));
    const Input next = dropdownOptions[static_cast<size_t>(value)];
    if (Account::RegexInputField* old = currentKeyPix.Get()) {
        auto at = std::find_if(regexInputFields.begin(), regexInputFields.end(),
                               [old](const Input& i) { return i.Get() == old; });
        if (at != regexInputFields.end())
            *at = next;
    }
    currentKeyPix = next;
    AddRegexInputField(next.Get());
    // Only the chosen type's input shows.
    for (const Input& option : dropdownOptions)
        if (Account::RegexInputField* f = option.Get())
            f->sceneObject()->SetActive(f == next.Get());
}

void PixTradeModal::ShowModal() {
    if (Engine::SceneObject* m = modal.Get())
        m->SetActive(true);
    ClearForm();
    SetError("");
}

void PixTradeModal::OpenFormWithData(const UserIndication& userIndication) {
    if (Engine::SceneObject* m = modal.Get())
        m->SetActive(true);
    user = userIndication;
    const std::string texts[] = {user.fullname, user.personal_email, user.cep, user.state, user.phone};
    for (size_t i = kName; i <= kPhone && i < regexInputFields.size(); ++i)
        Fill(regexInputFields[i].Get(), texts[i]);
    if (Engine::Dropdown* d = dropdown.Get())
        d->SetValue(user.key_type);
    Fill(currentKeyPix.Get(), user.keyPix);
}

void PixTradeModal::SetValueToTrade(float value) {
    valueToTrade = value;
    if (Engine::Text* text = valueText.Get())
        text->text = Engine::FormatText(valueFormat, {FormatReais(value)});
}

void PixTradeModal::CloseModal() {
    if (Engine::SceneObject* m = modal.Get())
        m->SetActive(false);
}

void PixTradeModal::SendMenssage(const std::vector<std::string>& values) {
    if (sending || values.size() <= kPhone)
        return;
    user.fullname = values[kName];
    user.personal_email = values[kEmail];
    user.cep = values[kCep];
    user.state = values[kState];
    user.phone = values[kPhone];
    Account::RegexInputField* key = currentKeyPix.Get();
    user.keyPix = key && key->inputField() ? key->inputField()->text() : std::string();
    user.key_type = dropdown.Get() ? dropdown.Get()->value() : static_cast<int>(keyPix);
    auto url = urlId.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), user.fullname,
                                  FormatValueToTrade(valueToTrade), user.personal_email,
                                  std::string(KeyPixName(static_cast<KeyPix>(user.key_type))), user.keyPix,
                                  user.cep, user.state, user.phone);
    if (!url)
        return;
    sending = true;
    UI::Loading::ShowLoading();
    StartRoutine(Networking::NetworkRequestCoroutines::ClassRequestURL<ResultTradePoints>(
        *url, [self = Engine::Ref<PixTradeModal>(this)](std::optional<ResultTradePoints> reply) {
            if (PixTradeModal* m = self.Get())
                m->OnReply(reply);
        }));
}

void PixTradeModal::OnReply(const std::optional<ResultTradePoints>& reply) {
    sending = false;
    UI::Loading::CloseLoading();
    if (!reply || !reply->success) {
        SetError("Ocorreu um erro insesperado!");
        return;
    }
    sucessSendMenssage.Invoke();
    PrefsExtensions::SetObject<UserIndication>(PrefKeys::PixIndicationData, user);
    PrefsExtensions::SetBool(PrefKeys::AlreadyPixIndication, true);
}

} // namespace Tovaro::Pix
