/*
 * Sends the two tournament requests and turns each answer into at most one panel. A button event
 * starts a routine, which shows the spinner, waits for the reply, keeps it in a public member and
 * picks a panel method from success and status. Those methods share Show(): sign-up results go to
 * one modal, group status to another. The waiting count pairs BeginWait() with EndWait(), and
 * OnDestroy() reads it to close the spinner of a routine cut short.
 */
#include "src/events/TournamentManager.h"

#include "common/PercentEncoding.h"
#include "common/ServicePaths.h"
#include "engine/log/Log.h"
#include "src/core/BuildSettings.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/ui/Loading.h"
#include "src/ui/ModalManager.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Events {

namespace {

using Networking::NetworkRequestCoroutines;

// The device id is percent-encoded because it becomes a query value: a raw & would start a new
// parameter, so a&b has to travel as a%26b.
std::string StorePath(const char* path) {
    return BuildSettings::Instance().storeHost + path +
           "?onesignal_id=" + Common::PercentEncoding::Encode(Data::ZarleData::ProvisionalDeviceID());
}

} // namespace

std::string TournamentManager::PreSubscriptionUrl() {
    return StorePath(Common::ServicePaths::kTournamentPreSubscription);
}

std::string TournamentManager::StatusUrl() {
    return StorePath(Common::ServicePaths::kTournamentVerifyGroup);
}

void TournamentManager::TournamentSubscriptionButtonEvent() {
    StartRoutine(Subscribe());
}

void TournamentManager::TournamenteStatusButtonEvent() {
    StartRoutine(Status());
}

Engine::Routine TournamentManager::Subscribe() {
    BeginWait();
    std::optional<TournamentGroupStatus> reply;
    // The callback fills a local by reference, which works because the suspended routine's frame
    // keeps reply alive during the wait.
    co_await NetworkRequestCoroutines::ClassRequestURL<TournamentGroupStatus>(
        PreSubscriptionUrl(), [&reply](std::optional<TournamentGroupStatus> r) { reply = std::move(r); });
    // Stored before the check, so a failed request also replaces the previous answer, with nullopt
    // when no reply came.
    tournamentGroupStatus = reply;
    // The status counts only when success is true: its default is user_subscribed, so a refused
    // reply that carries no status would otherwise read as a sign-up.
    if (!reply || !reply->success) {
        FailedSubscription();
    } else {
        switch (reply->status) {
        case GroupStatus::user_subscribed:
        case GroupStatus::completed_subscription:
            SuccessSubscription();
            break;
        case GroupStatus::finished_group:
            SuccessFinishedGroup();
            break;
        case GroupStatus::failed_subscription:
            FailedSubscription();
            break;
        default:
            Engine::Log::Warning("Tournament subscription status " +
                                 std::to_string(static_cast<int>(reply->status)) + " is not known: no panel");
        }
    }
    // Both branches and all switch cases end here; an early co_return added above would need its
    // own EndWait().
    EndWait();
}

Engine::Routine TournamentManager::Status() {
    BeginWait();
    std::optional<TournamentSubscriptionStatus> reply;
    co_await NetworkRequestCoroutines::ClassRequestURL<TournamentSubscriptionStatus>(
        StatusUrl(), [&reply](std::optional<TournamentSubscriptionStatus> r) { reply = std::move(r); });
    tournamentStatus = reply;
    if (!reply || !reply->success) {
        ErrorResquest();
    } else {
        switch (reply->status) {
        case SubscribedStatus::finished_group:
            CompleteGroup();
            break;
        case SubscribedStatus::unfinished_group:
            IncompleteGroup();
            break;
        case SubscribedStatus::not_subscribed:
            NotSubscribed();
            break;
        default:
            Engine::Log::Warning("Tournament group status " +
                                 std::to_string(static_cast<int>(reply->status)) + " is not known: no panel");
        }
    }
    EndWait();
}

// A missing manager is logged and nothing is shown, but the caller carries on:
// SuccessSubscription() still calls CompleteAppearOnce() on the invitation.
void TournamentManager::Show(Engine::Ref<UI::ModalManager>& manager, Engine::Ref<UI::ModalPainel>& painel) {
    UI::ModalManager* modal = manager.Get();
    if (!modal) {
        Engine::Log::Error("TournamentManager: a modal manager is missing");
        return;
    }
    modal->ShowModal();
    modal->SetPainel(painel.Get());
}

void TournamentManager::NotSubscribed() {
    Show(modalStatusSubscription, notSubcribedPainel);
}

void TournamentManager::IncompleteGroup() {
    Show(modalStatusSubscription, incompleteGroupPainel);
}

void TournamentManager::CompleteGroup() {
    Show(modalStatusSubscription, completeGroupPainel);
}

void TournamentManager::ErrorResquest() {
    Show(modalStatusSubscription, errorResquest);
}

void TournamentManager::SuccessSubscription() {
    Show(modalResultSubscription, successPainel);
    Engine::Log::Info("Inscrição realizada com sucesso!");
    if (auto* invitation = modalSubscription.Get())
        invitation->CompleteAppearOnce();
}

void TournamentManager::SuccessFinishedGroup() {
    Show(modalResultSubscription, finishedGroupPainel);
    Engine::Log::Info("Inscrição realizada com sucesso e grupo concluído!");
    if (auto* invitation = modalSubscription.Get())
        invitation->CompleteAppearOnce();
}

void TournamentManager::FailedSubscription() {
    Show(modalResultSubscription, failedPainel);
    Engine::Log::Info("Inscrição falhou!");
}

void TournamentManager::BeginWait() {
    ++waiting;
    UI::Loading::ShowLoading();
}

void TournamentManager::EndWait() {
    if (waiting > 0)
        --waiting;
    UI::Loading::CloseLoading();
}

void TournamentManager::OnDestroy() {
    // A count of 0 means no routine of this component has the spinner open, so one shown by other
    // code is not closed from here.
    if (waiting > 0) {
        waiting = 0;
        UI::Loading::CloseLoading();
    }
}

} // namespace Tovaro::Events
