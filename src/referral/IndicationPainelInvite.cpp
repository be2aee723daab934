/*
 * Loads the referral status whenever the panel is enabled and turns it into counters, payment rows
 * and the state of the cash button. OnEnable builds the address and starts Fetch, which awaits the
 * reply and passes it to Show. Show stores it in memberStatus, which the button's label and
 * CashEventButton read later, so a withdrawal uses the amount last received. The fetching flag
 * pairs the opening of the loading overlay with one closing, either in Show or in OnDisable.
 */
#include "src/referral/IndicationPainelInvite.h"

#include "common/PercentEncoding.h"
#include "common/ServicePaths.h"
#include "engine/culture/Culture.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/BuildSettings.h"
#include "src/core/PrefsExtensions.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/redeem/PixTradeModal.h"
#include "src/redeem/RedeemPrefKeys.h"
#include "src/referral/IndicationMoney.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalManager.h"
#include "src/wallet/ZarleData.h"
#include "src/widgets/Row.h"
#include "src/widgets/Table.h"

namespace Tovaro::Referral {

namespace {

// The payment's date as the server wrote it, shown day first; the text as sent when it does not read.
std::string DayOf(const std::string& createdAt) {
    auto when = Engine::DateTime::Parse(createdAt, Engine::Culture::Invariant());
    if (!when)
        return createdAt;
    auto text = when->ToString("dd/MM/yyyy");
    return text ? *text : createdAt;
}

// An unreadable mark offers the empty form: the player types the data again, nothing is lost.
bool AlreadyWithdrew() {
    try {
        return PrefsExtensions::GetBool(Pix::PrefKeys::AlreadyPixIndication, false);
    } catch (const PrefsFormatError&) {
        Engine::Log::Error("IndicationPainelInvite: the mark of an earlier withdrawal cannot be read");
        return false;
    }
}

} // namespace

void IndicationPainelInvite::Awake() {
    if (Engine::Button* button = cashButton.Get()) {
        // The button stays off until Show receives a reply that allows a withdrawal. The callback
        // holds a Ref and not a bare this, so a click after the panel is gone finds nothing to
        // call.
        button->interactable = false;
        clicked = button->onClick.Add([self = Engine::Ref<IndicationPainelInvite>(this)] {
            if (IndicationPainelInvite* panel = self.Get())
                panel->CashEventButton();
        });
    }
}

void IndicationPainelInvite::OnDestroy() {
    if (Engine::Button* button = cashButton.Get())
        button->onClick.Remove(clicked);
}

void IndicationPainelInvite::OnEnable() {
    const std::string format = url.empty() ? BuildSettings::Instance().storeHost +
                                                 Common::ServicePaths::kMemberGetMemberIndications +
                                                 "?onesignal_id={0}"
                                           : url;
    // The identifier is percent-encoded because it goes into the query string, where a reserved
    // character would change the address.
    const std::string target =
        Engine::FormatText(format, {Common::PercentEncoding::Encode(Data::ZarleData::ProvisionalDeviceID())});
    UI::Loading::ShowLoading();
    // Set before the routine starts, because Show clears it when the reply arrives.
    fetching = true;
    StartRoutine(Fetch(target));
}

void IndicationPainelInvite::OnDisable() {
    // A clear flag means Show has already closed the overlay; closing it again here would have no
    // matching ShowLoading call.
    if (!fetching)
        return;
    fetching = false;
    UI::Loading::CloseLoading();
}

Engine::Routine IndicationPainelInvite::Fetch(std::string target) {
    std::optional<MemberGetMemberStatus> reply;
    Engine::Routine request = Networking::NetworkRequestCoroutines::ClassRequestURL<MemberGetMemberStatus>(
        std::move(target), [&reply](std::optional<MemberGetMemberStatus> r) { reply = std::move(r); });
    co_await request;
    Show(reply);
}

void IndicationPainelInvite::Show(const std::optional<MemberGetMemberStatus>& reply) {
    fetching = false;
    UI::Loading::CloseLoading();
    if (!reply) {
        Engine::Log::Warning("The referral status could not be fetched; the panel stays as it was");
        return;
    }
    // Stored before the label is written below, since GetMenssageChashButton reads memberStatus
    // and not reply.
    memberStatus = reply;
    if (Table* table = tableTransactions.Get()) {
        // Old rows go first, otherwise enabling the panel again would append the same payments
        // once more; with no payments the table is hidden.
        table->RemoveAll();
        table->sceneObject()->SetActive(!reply->indications_pix.empty());
        for (const StatusInserCodeData& payment : reply->indications_pix) {
            Row* row = table->AddRow();
            if (!row)
                continue;
            // A status other than exactly "done" is shown as still under analysis.
            const bool done = payment.status == "done";
            row->SetRowText(0, DayOf(payment.created_at));
            row->SetRowText(1, IndicationMoney::PaymentText(payment.transferred_money));
            row->SetRowText(2, done ? "concluída" : "em análise");
            row->SetSprite(0, done ? doneSprite : pendingSprite);
        }
    }
    if (Engine::Text* text = amountIndicationsText.Get())
        text->text = IndicationMoney::TwoDigits(reply->indications);
    if (Engine::Text* text = exchangedIndicationText.Get())
        text->text = IndicationMoney::TwoDigits(reply->exchanged_indications);
    if (Engine::Button* button = cashButton.Get()) {
        if (auto* label = button->sceneObject()->GetComponentInChildren<Engine::Text>(true))
            label->text = GetMenssageChashButton();
        button->interactable = reply->available_withdrawal;
    }
}

// With the default texts, an available 12.5 gives "Sacar R$ 12,50" and an unavailable 4 gives
// "Faltam R$ 6,00". Before the first reply the value counts as 0, so the whole threshold is shown
// as missing, "Faltam R$ 10,00".
std::string IndicationPainelInvite::GetMenssageChashButton() const {
    const double value = memberStatus ? memberStatus->withdrawal_value : 0;
    if (memberStatus && memberStatus->available_withdrawal)
        return Engine::FormatText(cashAvaliableMenssage, {IndicationMoney::Reais(value)});
    return Engine::FormatText(cashNotAvaliableMenssage,
                              {IndicationMoney::Reais(IndicationMoney::MissingToThreshold(value))});
}

void IndicationPainelInvite::CashEventButton() {
    // The button is not interactable then; a click that gets through anyway opens nothing.
    if (!memberStatus || !memberStatus->available_withdrawal)
        return;
    if (UI::ModalManager* manager = modal.Get())
        manager->CloseModal();
    Pix::PixTradeModal* trade = tradeModal.Get();
    if (AlreadyWithdrew()) {
        if (Engine::SceneObject* saved = dataPix.Get())
            saved->SetActive(true);
    } else if (trade) {
        trade->ShowModal();
    }
    // The trade modal gets the amount on both paths, including when the saved-data panel was
    // opened instead of it.
    if (trade)
        trade->SetValueToTrade(static_cast<float>(memberStatus->withdrawal_value));
    cashRequested.Invoke(memberStatus->withdrawal_value);
}

} // namespace Tovaro::Referral
