/*
 * Carries one registration from the form's inputs to the server and into the stored preferences.
 * DisplayDataConfirmation checks the inputs and copies them to the confirmation panel; from there
 * EditInfosAgain returns to the form, or SubmitForm reads the still filled inputs again and starts
 * Send. A successful reply leads to OnRegistered, which closes the form and stores the record that
 * OnEnable later fills in. The sending flag spans the request and keeps a second one from
 * starting.
 */
#include "src/account/RegisterUserInfo.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/AccountPrefKeys.h"
#include "src/account/ConfirmationDataModal.h"
#include "src/account/EmailConfirmedHook.h"
#include "src/account/RegexInputField.h"
#include "src/account/ResultSendUserInfoCo.h"
#include "src/core/PrefsExtensions.h"
#include "src/localization/LanguageManager.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Account {

namespace {

void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
    if (Engine::SceneObject* o = object.Get())
        o->SetActive(shown);
}

void SetText(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get())
        t->text = text;
}

// An unassigned input reads as empty text, so the required-field check in DisplayDataConfirmation
// refuses it like one left blank.
std::string TextOf(const Engine::Ref<Engine::InputField>& input) {
    Engine::InputField* field = input.Get();
    return field ? field->text() : std::string();
}

void Fill(const Engine::Ref<Engine::InputField>& input, const std::string& text) {
    if (Engine::InputField* field = input.Get())
        field->SetText(text);
}

} // namespace

void RegisterUserInfo::OnEnable() {
    std::optional<User> stored;
    try {
        stored = PrefsExtensions::GetObject<User>(AccountPrefKeys::UserRegister, std::nullopt);
    } catch (const PrefsFormatError& e) {
        // A stored record that cannot be read counts as none: the inputs keep what they hold.
        Engine::Log::Warning(e.what());
    }
    if (!stored)
        return;
    user = stored;
    Fill(name, stored->name);
    Fill(email, stored->email);
    // The stored address goes into both inputs, so the comparison in DisplayDataConfirmation
    // passes without the player typing it again.
    Fill(emailConfirmation, stored->email);
    if (RegexInputField* rx = date.Get())
        if (Engine::InputField* field = rx->inputField())
            field->SetText(stored->birthdate);
    if (Engine::Dropdown* dropdown = gender.Get())
        dropdown->SetValue(stored->gender == "M" ? 1 : 0);
}

void RegisterUserInfo::ShowModal() {
    SetShown(alert, false);
    SetShown(settingsButton, false);
    SetShown(animationButton, false);
    SetShown(modal, true);
}

std::string RegisterUserInfo::Gender() const {
    Engine::Dropdown* dropdown = gender.Get();
    return dropdown && dropdown->value() == 1 ? "M" : "F";
}

void RegisterUserInfo::DisplayDataConfirmation() {
    auto refuse = [this](int textId) {
        SetShown(alert, true);
        SetText(alertText, Localization::LanguageManager::GetStringId(textId));
    };
    const std::string birth =
        date.Get() && date.Get()->inputField() ? date.Get()->inputField()->text() : std::string();
    // The mismatch is told first, even when another field is empty.
    if (TextOf(email) != TextOf(emailConfirmation))
        return refuse(168);
    // The two addresses are known to be equal here, so testing one is enough. An empty e-mail
    // beside a filled confirmation was already refused with text 168; both empty are refused here
    // with 135.
    if (TextOf(name).empty() || TextOf(email).empty() || birth.empty())
        return refuse(135);
    SetShown(modal, false);
    ConfirmationDataModal* confirmation = modalConfirmation.Get();
    if (!confirmation)
        return;
    confirmation->sceneObject()->SetActive(true);
    SetText(confirmation->name, TextOf(name));
    SetText(confirmation->email, TextOf(email));
    SetText(confirmation->birthday, birth);
    SetText(confirmation->genre, Gender());
}

// The inputs were only hidden, not cleared, so the form comes back with what the player typed.
void RegisterUserInfo::EditInfosAgain() {
    SetShown(alert, false);
    SetText(alertText, "");
    if (ConfirmationDataModal* confirmation = modalConfirmation.Get())
        confirmation->sceneObject()->SetActive(false);
    SetShown(modal, true);
}

void RegisterUserInfo::SubmitForm() {
    // No spinner shows while the request runs: a second press meanwhile must not send it again.
    if (sending)
        return;
    // The record is built from the inputs, not from the panel's labels. Nothing is checked again
    // here: the mismatch and empty-field tests belong to DisplayDataConfirmation, which has to
    // come first.
    User built;
    built.gender = Gender();
    built.name = TextOf(name);
    built.email = TextOf(email);
    built.cep = kNoCep;
    built.birthdate =
        date.Get() && date.Get()->inputField() ? date.Get()->inputField()->text() : std::string();
    user = built;
    SetShown(alert, false);
    // Set before the routine starts, because Send clears the flag itself; setting it afterwards
    // could overwrite that and block every later confirm.
    sending = true;
    StartRoutine(Send(std::move(built)));
}

// The record is taken by value so that it lives in the coroutine's frame: SubmitForm's local is
// gone by the time the reply arrives.
Engine::Routine RegisterUserInfo::Send(User sent) {
    auto url = urlUserRegister.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), sent.name, sent.email,
                                            sent.cep, sent.birthdate, sent.gender);
    if (!url) {
        sending = false;
        co_return;
    }
    // The callback writes to these two locals by reference. They stay valid because they live in
    // this coroutine's frame, and they are read only after the request has been awaited.
    std::optional<ResultSendUserInfoCo> reply;
    bool answered = false;
    // The URL carries the player's name, e-mail and birth date: it is never written to the log.
    Engine::Routine request = Networking::NetworkRequestCoroutines::ClassRequestURL<ResultSendUserInfoCo>(
        *url, [&](std::optional<ResultSendUserInfoCo> r) {
            reply = std::move(r);
            answered = true;
        });
    co_await request;
    // Cleared before the outcome is looked at, so whichever branch follows, the player can confirm
    // again.
    sending = false;
    if (!answered || !reply) {
        Engine::Log::Info("UserRegister: the registration was not sent; the player can confirm again");
        co_return;
    }
    if (reply->success)
        OnRegistered(sent);
}

void RegisterUserInfo::OnRegistered(const User& sent) {
    std::optional<User> before;
    try {
        // The previous record has to be read before SetObject below overwrites it, since its
        // address decides whether the stored confirmation is dropped. An unreadable record counts
        // as none, and the confirmation is then dropped too.
        before = PrefsExtensions::GetObject<User>(AccountPrefKeys::UserRegister, std::nullopt);
    } catch (const PrefsFormatError&) {
    }
    CloseModal();
    // CloseModal has just shown the settings button again, so this must come after it.
    // CloseModalSucces brings the button back when the success panel closes.
    SetShown(settingsButton, false);
    SetShown(modalSuccess, true);
    Engine::PlayerPrefs::SetInt(AccountPrefKeys::SendRegisterInfoOk, 1);
    // The server resets the confirmation of a new address; the stored answer must not outlive it.
    if (!before || before->email != sent.email)
        EmailConfirmedHook::Forget();
    // Stored from the record that was sent, because CloseModal has already emptied the inputs.
    PrefsExtensions::SetObject<User>(AccountPrefKeys::UserRegister, sent);
    Engine::PlayerPrefs::Save();
}

void RegisterUserInfo::CloseModal() {
    CleanForm();
    if (ConfirmationDataModal* confirmation = modalConfirmation.Get())
        confirmation->sceneObject()->SetActive(false);
    SetShown(modal, false);
    SetShown(animationButton, true);
    SetShown(settingsButton, true);
}

// Empties the text inputs only; the gender choice and the user member keep their values.
void RegisterUserInfo::CleanForm() {
    Fill(name, "");
    Fill(email, "");
    Fill(emailConfirmation, "");
    if (RegexInputField* rx = date.Get())
        if (Engine::InputField* field = rx->inputField())
            field->SetText("");
}

void RegisterUserInfo::CloseModalSucces() {
    SetShown(modalSuccess, false);
    SetShown(animationButton, true);
    SetShown(settingsButton, true);
}

} // namespace Tovaro::Account
