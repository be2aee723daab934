#include "src/referral/PixIndication.h"

#include "common/PercentEncoding.h"
#include "common/ServicePaths.h"
#include "engine/culture/Culture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/RegexInputField.h"
#include "src/account/ResultSendUserInfoCo.h"
#include "src/core/BuildSettings.h"
#include "src/localization/LanguageManager.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/redeem/PixTradeValue.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleData.h"

#include <utility>

namespace Tovaro::Referral {

namespace {

// A required field is empty.
constexpr int kRequiredText = 135;

std::string TextOf(const Engine::Ref<Engine::InputField>& input) {
    Engine::InputField* field = input.Get();
    return field ? field->text() : std::string();
}

} // namespace

void PixIndication::Awake() {
    if (Engine::Dropdown* dropdown = dropdownKeyPix.Get())
        dropdown->onValueChanged.Add([self = Engine::Ref<PixIndication>(this)](int value) {
            if (PixIndication* me = self.Get())
                me->DropdownKeyOnValueChange(value);
        });
    DropdownKeyOnValueChange(static_cast<int>(key_type));
}

void PixIndication::DropdownKeyOnValueChange(int value) {
    if (value < 0 || static_cast<size_t>(value) >= dropdownOptions.size())
        return;
    key_type = static_cast<KeyPix>(value);
    for (size_t i = 0; i < dropdownOptions.size(); ++i)
        if (Account::RegexInputField* f = dropdownOptions[i].Get())
            f->sceneObject()->SetActive(i == static_cast<size_t>(value));
}

Account::RegexInputField* PixIndication::CurrentKey() const {
    const auto index = static_cast<size_t>(key_type);
    return index < dropdownOptions.size() ? dropdownOptions[index].Get() : nullptr;
}

void PixIndication::SetTransferredMoney(float value) {
    transferred_money = value;
    if (Engine::Text* text = moneyText.Get())
        text->text = Engine::FormatText(moneyFormat, {Pix::FormatReais(value)});
}

void PixIndication::ShowAlert(const std::string& text) {
    if (Engine::SceneObject* a = alert.Get())
        a->SetActive(true);
    if (Engine::Text* t = alertText.Get())
        t->text = text;
}

void PixIndication::SubmitForm() {
    if (sending)
        return;
    userName = TextOf(name);
    userEmail = TextOf(email);
    PhoneNumber = TextOf(phoneNumber);
    userCep = TextOf(cep);
    // Only a state code that reads as one: the lookup locks what the service knows.
    Account::RegexInputField* uf = ufInput.Get();
    UF = uf && uf->inputField() && uf->IsValidade() ? uf->inputField()->text() : std::string();
    if (userName.empty() || userEmail.empty() || userCep.empty() || PhoneNumber.empty() || UF.empty()) {
        ShowAlert(Localization::LanguageManager::GetStringId(kRequiredText));
        return;
    }
    Account::RegexInputField* keyInput = CurrentKey();
    if (!keyInput || !keyInput->IsValidade()) {
        ShowAlert(keyInput ? keyInput->notValidadeMenssage
                           : Localization::LanguageManager::GetStringId(kRequiredText));
        return;
    }
    key = keyInput->inputField() ? keyInput->inputField()->text() : std::string();
    if (Engine::SceneObject* a = alert.Get())
        a->SetActive(false);
    auto money = Engine::NumberFormat::Float(transferred_money, "G", Engine::Culture::Current());
    using Common::PercentEncoding::Encode;
    const std::string url =
        BuildSettings::Instance().storeHost + Common::ServicePaths::kMemberGetMemberPix +
        "?onesignal_id=" + Encode(Data::ZarleData::ProvisionalDeviceID()) + "&fullname=" + Encode(userName) +
        "&transferred_money=" + Encode(money ? *money : std::string("0")) + "&email=" + Encode(userEmail) +
        "&key_type=" + Encode(Pix::KeyPixName(key_type)) + "&key=" + Encode(key) + "&cep=" + Encode(userCep) +
        "&state=" + Encode(UF) + "&phone=" + Encode(PhoneNumber);
    sending = true;
    UI::Loading::ShowLoading();
    StartRoutine(Send(url));
}

Engine::Routine PixIndication::Send(std::string url) {
    std::optional<Account::ResultSendUserInfoCo> reply;
    // The URL carries the player's name, e-mail and Pix key: it is never logged.
    Engine::Routine request =
        Networking::NetworkRequestCoroutines::ClassRequestURL<Account::ResultSendUserInfoCo>(
            std::move(url),
            [&reply](std::optional<Account::ResultSendUserInfoCo> r) { reply = std::move(r); });
    co_await request;
    sending = false;
    UI::Loading::CloseLoading();
    if (!reply) {
        Engine::Log::Warning("PixIndication: the withdrawal request failed; the form stays open");
        co_return;
    }
    if (!reply->success)
        co_return;
    if (Engine::SceneObject* form = pixFormModal.Get())
        form->SetActive(false);
    if (Engine::SceneObject* success = modalSuccess.Get())
        success->SetActive(true);
}

void PixIndication::CleanForm() {
    for (const auto* input : {&name, &email})
        if (Engine::InputField* field = input->Get())
            field->SetText("");
    UF.clear();
    PhoneNumber.clear();
    userCep.clear();
}

} // namespace Tovaro::Referral
