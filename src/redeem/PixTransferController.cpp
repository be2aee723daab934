#include "src/redeem/PixTransferController.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/RegexInputField.h"
#include "src/core/PrefsExtensions.h"
#include "src/core/crypto/HashUtilitys.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/redeem/TransferZarlePoints.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"

#include <algorithm>

namespace Tovaro::Pix {

namespace {

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

std::string TextOf(const PixTransferController::Input& input) {
    Account::RegexInputField* field = input.Get();
    Engine::InputField* text = field ? field->inputField() : nullptr;
    return text ? text->text() : std::string();
}

void Fill(const PixTransferController::Input& input, const std::string& text) {
    if (Account::RegexInputField* field = input.Get())
        if (Engine::InputField* i = field->inputField())
            i->SetText(text);
}

} // namespace

void PixTransferController::Awake() {
    if (Engine::Dropdown* dropdown = dropdownKeyPix.Get())
        dropdown->onValueChanged.Add([this](int value) { DropdownKeyOnValueChange(value); });
    const auto index = static_cast<size_t>(keyPix);
    if (index < dropdownOptions.size())
        currentKeyPix = dropdownOptions[index];
    // Once, here: a second subscription would send every request twice.
    if (Engine::Button* button = confirmButton.Get())
        button->onClick.Add([this] { SendUser(); });
    validateRegexs = {nameInput, emailInput, currentKeyPix, inputCep, provinceInput, phoneNumberInput};
    for (const Input& input : validateRegexs)
        Watch(input);
}

void PixTransferController::OnDestroy() {
    for (const Watched& w : watched)
        if (Account::RegexInputField* field = w.input.Get()) {
            field->onValidateSucess.Remove(w.valid);
            field->onValidateNotSucess.Remove(w.invalid);
        }
    watched.clear();
}

void PixTransferController::Watch(const Input& input) {
    Account::RegexInputField* field = input.Get();
    if (!field)
        return;
    Watched w{input, {}, {}};
    w.valid = field->onValidateSucess.Add([this] { AletMenssage(""); });
    w.invalid = field->onValidateNotSucess.Add([this, input] {
        if (Account::RegexInputField* f = input.Get())
            AletMenssage(f->notValidadeMenssage);
    });
    watched.push_back(w);
}

void PixTransferController::Unwatch(const Input& input) {
    std::erase_if(watched, [&](const Watched& w) {
        if (w.input.Get() != input.Get())
            return false;
        if (Account::RegexInputField* field = w.input.Get()) {
            field->onValidateSucess.Remove(w.valid);
            field->onValidateNotSucess.Remove(w.invalid);
        }
        return true;
    });
}

void PixTransferController::DropdownKeyOnValueChange(int value) {
    if (value < 0 || static_cast<size_t>(value) >= dropdownOptions.size())
        return;
    keyPix = static_cast<KeyPix>(value);
    const Input next = dropdownOptions[static_cast<size_t>(value)];
    Unwatch(currentKeyPix);
    auto old = std::find_if(validateRegexs.begin(), validateRegexs.end(),
                            [&](const Input& i) { return i.Get() == currentKeyPix.Get(); });
    if (old != validateRegexs.end())
        *old = next;
    currentKeyPix = next;
    Watch(currentKeyPix);
    // Only the chosen type's input shows.
    for (const Input& option : dropdownOptions)
        if (Account::RegexInputField* f = option.Get())
            f->sceneObject()->SetActive(option.Get() == next.Get());
}

void PixTransferController::AletMenssage(const std::string& text) {
    if (Engine::Text* t = alertMenssage.Get())
        t->text = text;
}

void PixTransferController::ShowModal() {
    Show(modal, true);
    Show(settingsButton, false);
}

void PixTransferController::OpenFormWithData() {
    ShowModal();
    try {
        if (auto stored = PrefsExtensions::GetObject<UserPix>(PrefKeys::DataPix, pix))
            pix = *stored;
    } catch (const PrefsFormatError&) {
        Engine::Log::Error("PixTransferController: the saved Pix data cannot be read; the form opens empty");
    }
    Fill(nameInput, pix.fullname);
    Fill(emailInput, pix.email);
    Fill(inputCep, pix.cep);
    Fill(provinceInput, pix.state);
    Fill(phoneNumberInput, pix.phone);
    if (Engine::Dropdown* dropdown = dropdownKeyPix.Get())
        dropdown->SetValue(static_cast<int>(pix.key_type));
    Fill(currentKeyPix, pix.key);
}

void PixTransferController::CloseModal() {
    Show(modal, false);
    Show(settingsButton, true);
    ResetModal();
}

void PixTransferController::ClosePixSuccess() {
    Show(pixSuccess, false);
}

void PixTransferController::ResetModal() {
    for (const Input& input : validateRegexs)
        Fill(input, "");
    for (const Input& input : dropdownOptions)
        Fill(input, "");
    AletMenssage("");
}

void PixTransferController::SendUser() {
    if (sending)
        return;
    for (const Input& input : validateRegexs) {
        Account::RegexInputField* field = input.Get();
        if (!field || !field->IsValidade()) {
            AletMenssage(field ? field->notValidadeMenssage : std::string());
            return;
        }
    }
    AletMenssage("");
    userpixdata = UserPix(Data::ZarleData::ProvisionalDeviceID(), TextOf(nameInput), TextOf(emailInput),
                          TextOf(inputCep), TextOf(provinceInput), TextOf(phoneNumberInput), keyPix,
                          TextOf(currentKeyPix), TransferZarlePoints::amountPointsToTransfer);
    auto url = urlID.GetURLFormat(userpixdata.onesignal_id, userpixdata.fullname, userpixdata.points,
                                  userpixdata.email, std::string(KeyPixName(userpixdata.key_type)),
                                  userpixdata.key, userpixdata.cep, userpixdata.state, userpixdata.phone);
    if (!url)
        return;
    sending = true;
    UI::Loading::ShowLoading();
    StartRoutine(Networking::NetworkRequestCoroutines::ClassRequestURL<ResultTradePoints>(
        *url, [this](std::optional<ResultTradePoints> reply) { OnReply(reply); }));
}

void PixTransferController::OnReply(const std::optional<ResultTradePoints>& reply) {
    sending = false;
    if (reply && reply->success) {
        // The server booked the debit with the request; this entry is matched to it and books nothing again.
        Networking::ZarleApi::SetPointsGainType("pix_transfer_" + HashUtilitys::GenerateHash(),
                                                -TransferZarlePoints::amountPointsToTransfer);
        CloseModal();
        Show(pixSuccess, true);
        PrefsExtensions::SetObject<UserPix>(PrefKeys::DataPix, userpixdata);
        PrefsExtensions::SetBool(PrefKeys::AlreadyDataPix, true);
    }
    UI::Loading::CloseLoading();
}

} // namespace Tovaro::Pix
