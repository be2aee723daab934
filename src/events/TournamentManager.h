// The sponsored tournament on the map: the subscribe and status buttons each send one request to the store
// server and show the panel that matches its answer; the client keeps no tournament state of its own.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/events/TournamentReplies.h"

#include <optional>
#include <string>

namespace Tovaro::UI {
class ModalManager;
class ModalPainel;
} // namespace Tovaro::UI

namespace Tovaro::Events {

class TournamentManager : public Engine::Component {
public:
    using SubscribedStatus = Events::SubscribedStatus;
    using GroupStatus = Events::GroupStatus;

    Engine::Ref<UI::ModalManager> modalSubscription;
    Engine::Ref<UI::ModalManager> modalResultSubscription;
    Engine::Ref<UI::ModalManager> modalStatusSubscription;

    Engine::Ref<UI::ModalPainel> successPainel;
    Engine::Ref<UI::ModalPainel> finishedGroupPainel;
    Engine::Ref<UI::ModalPainel> failedPainel;
    Engine::Ref<UI::ModalPainel> completeGroupPainel;
    Engine::Ref<UI::ModalPainel> incompleteGroupPainel;
    Engine::Ref<UI::ModalPainel> notSubcribedPainel;
    Engine::Ref<UI::ModalPainel> errorResquest;

    std::optional<TournamentSubscriptionStatus> tournamentStatus;
    std::optional<TournamentGroupStatus> tournamentGroupStatus;

    // The store server's two paths for this device: storeHost + path + "?onesignal_id=" + the device.
    static std::string PreSubscriptionUrl();
    static std::string StatusUrl();

    void TournamentSubscriptionButtonEvent();
    void TournamenteStatusButtonEvent();

    void NotSubscribed();
    void IncompleteGroup();
    void CompleteGroup();
    void ErrorResquest();
    void SuccessSubscription();
    void SuccessFinishedGroup();
    void FailedSubscription();

    // A routine ended with its object leaves no spinner behind.
    void OnDestroy() override;

private:
    Engine::Routine Subscribe();
    Engine::Routine Status();
    void Show(Engine::Ref<UI::ModalManager>& manager, Engine::Ref<UI::ModalPainel>& painel);
    void BeginWait();
    void EndWait();

    int waiting = 0; // routines of this component that showed the spinner and have not closed it
};

} // namespace Tovaro::Events
