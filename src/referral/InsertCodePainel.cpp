/*
 * Runs the entry of a friend's code. Enabling the panel asks the server whether the device already
 * has a referral and, if so, switches to the referred panel. Meanwhile Update keeps the confirm
 * button in step with the typed text, ConfirmCodeClick checks the code, and SendCode sends it,
 * books the points and switches panels. Awake keeps the tokens of its subscriptions so that
 * OnDestroy can remove them.
 */
#include "src/referral/InsertCodePainel.h"

#include "src/referral/FriendCodeRequest.h"

#include "common/InviteCode.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/account/RegexInputField.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/referral/ReferralPrefKeys.h"
#include "src/referral/ReferralReplies.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalManager.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Referral {

using Networking::NetworkRequestCoroutines;

namespace {
// What the invited player asks for; the server books its own amount.
constexpr int kInvitedPoints = 40;
} // namespace

void InsertCodePainel::Awake() {
    Engine::Ref<InsertCodePainel> self(this);
    if (Account::RegexInputField* input = codeInputField.Get()) {
        invalid = input->onValidateNotSucess.Add([self] {
            if (InsertCodePainel* me = self.Get()) {
                me->ShowInvalid();
                // This lasts until the next Update, which sets the button again from HasCode.
                if (Engine::Button* b = me->confirmButton.Get())
                    b->interactable = false;
            }
        });
        // A valid text only clears the alert; enabling the button is left to Update.
        valid = input->onValidateSucess.Add([self] {
            if (InsertCodePainel* me = self.Get())
                if (Engine::Text* alert = me->alertMenssage.Get())
                    alert->text.clear();
        });
    }
    if (Engine::Button* b = confirmButton.Get())
        clicked = b->onClick.Add([self] {
            if (InsertCodePainel* me = self.Get())
                me->ConfirmCodeClick();
        });
}

void InsertCodePainel::OnDestroy() {
    if (Account::RegexInputField* input = codeInputField.Get()) {
        input->onValidateNotSucess.Remove(invalid);
        input->onValidateSucess.Remove(valid);
    }
    if (Engine::Button* b = confirmButton.Get())
        b->onClick.Remove(clicked);
}

void InsertCodePainel::OnEnable() {
    StartRoutine(CheckFlow());
}

void InsertCodePainel::Update() {
    if (Engine::Button* b = confirmButton.Get())
        b->interactable = HasCode();
}

// Both the button check and the sent code go through here, so what is tested is what is sent.
std::string InsertCodePainel::CodeText() const {
    const Account::RegexInputField* input = codeInputField.Get();
    const Engine::InputField* field = input ? input->inputField() : nullptr;
    return Common::InviteCode::Normalised(field ? field->text() : std::string());
}

bool InsertCodePainel::HasCode() const {
    return Common::InviteCode::IsCode(CodeText());
}

Engine::Routine InsertCodePainel::CheckFlow() {
    auto url = urlIdVerifyCodeFlow.GetURLFormat(Data::ZarleData::ProvisionalDeviceID());
    if (!url)
        co_return;
    UI::Loading::ShowLoading();
    std::optional<StatusInserCode> reply;
    Engine::Routine request = NetworkRequestCoroutines::ClassRequestURL<StatusInserCode>(
        *url, [&reply](std::optional<StatusInserCode> r) { reply = std::move(r); });
    co_await request;
    UI::Loading::CloseLoading();
    // A failed request or a reply without a referral leaves the entry open.
    if (reply && reply->HasReferral())
        if (UI::ModalManager* manager = modalManager.Get())
            manager->SetPainel(kReferredPanel);
}

void InsertCodePainel::ShowInvalid() {
    if (Engine::Text* alert = alertMenssage.Get())
        if (const Account::RegexInputField* input = codeInputField.Get())
            alert->text = input->notValidadeMenssage;
}

void InsertCodePainel::ConfirmCodeClick() {
    Account::RegexInputField* input = codeInputField.Get();
    // The null test comes first because IsValidade is called on input. The player's own code is
    // refused here without a request, and the typed text is compared in its normalised form.
    if (!input || !input->IsValidade() || CodeText() == Data::ZarleData::InviteCodeUser()) {
        ShowInvalid();
        return;
    }
    StartRoutine(SendCode(CodeText()));
}

Engine::Routine InsertCodePainel::SendCode(std::string friendCode) {
    FriendCodeAnswer answer;
    Engine::Routine request = SendFriendCode(urlId, friendCode, answer);
    co_await request;
    // Without an address nothing was sent, so the code is not called invalid.
    if (!answer.sent)
        co_return;
    if (!answer.Accepted()) {
        ShowInvalid();
        co_return;
    }
    // Reached only for an accepted code; the type string ends in the friend's code, so different
    // codes give different types.
    Networking::ZarleApi::SetPointsGainType("i_was_indicated_" + friendCode, kInvitedPoints);
    if (UI::ModalManager* manager = modalManager.Get())
        manager->SetPainel(kReferredPanel);
}

} // namespace Tovaro::Referral
