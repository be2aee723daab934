#include "src/referral/InsertCodePainel.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/referral/InviteCodeInput.h"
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
    if (InviteCodeInput* input = codeInputField.Get()) {
        invalid = input->onInvalid.Add([self] {
            if (InsertCodePainel* me = self.Get()) {
                me->ShowInvalid();
                if (Engine::Button* b = me->confirmButton.Get())
                    b->interactable = false;
            }
        });
        valid = input->onValid.Add([self] {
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
    if (InviteCodeInput* input = codeInputField.Get()) {
        input->onInvalid.Remove(invalid);
        input->onValid.Remove(valid);
    }
    if (Engine::Button* b = confirmButton.Get())
        b->onClick.Remove(clicked);
}

void InsertCodePainel::OnEnable() {
    StartRoutine(CheckFlow());
}

void InsertCodePainel::Update() {
    if (Engine::Button* b = confirmButton.Get()) {
        const InviteCodeInput* input = codeInputField.Get();
        b->interactable = input && input->IsValid();
    }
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
    if (reply && reply->HasReferral())
        if (UI::ModalManager* manager = modalManager.Get())
            manager->SetPainel(kReferredPanel);
}

void InsertCodePainel::ShowInvalid() {
    if (Engine::Text* alert = alertMenssage.Get())
        if (const InviteCodeInput* input = codeInputField.Get())
            alert->text = input->notValidadeMenssage;
}

void InsertCodePainel::ConfirmCodeClick() {
    const InviteCodeInput* input = codeInputField.Get();
    if (!input || !input->IsValid() || input->Text() == Data::ZarleData::InviteCodeUser()) {
        ShowInvalid();
        return;
    }
    StartRoutine(SendCode(input->Text()));
}

Engine::Routine InsertCodePainel::SendCode(std::string friendCode) {
    auto url = urlId.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), friendCode,
                                  Data::ZarleData::InviteCodeUser());
    if (!url)
        co_return;
    UI::Loading::ShowLoading();
    std::optional<ResultSetIndicatedByCode> reply;
    Engine::Routine request = NetworkRequestCoroutines::ClassRequestURL<ResultSetIndicatedByCode>(
        *url, [&reply](std::optional<ResultSetIndicatedByCode> r) { reply = std::move(r); });
    co_await request;
    UI::Loading::CloseLoading();
    if (!reply || !reply->success) {
        ShowInvalid();
        co_return;
    }
    Engine::PlayerPrefs::SetInt(ReferralPrefKeys::PointsIndicationRecupered, 1);
    Engine::PlayerPrefs::Save();
    Networking::ZarleApi::SetPointsGainType("i_was_indicated_" + friendCode, kInvitedPoints);
    if (UI::ModalManager* manager = modalManager.Get())
        manager->SetPainel(kReferredPanel);
}

} // namespace Tovaro::Referral
