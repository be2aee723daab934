/*
 * Turns two triggers, the start of the component and each UserEvent, into a push of the local
 * values through UserDataNet. It also watches the push-notification subscription, but only to log
 * its changes. Both registrations are undone in OnDestroy.
 */
#include "src/sync/VelmaroCallApiController.h"

#include "engine/log/Log.h"
#include "sdk/push/PushSubscription.h"
#include "src/core/EventRegister.h"
#include "src/sync/UserDataNet.h"

namespace Tovaro::Networking {

void VelmaroCallApiController::Awake() {
    Tools::EventRegister::MMEventStartListening<Tools::UserEvent>(this);
}

void VelmaroCallApiController::Start() {
    // The token is kept because OnDestroy needs it to remove this very observer.
    subscriptionObserver = Sdk::Push::PushSubscription::Instance().subscriptionObserver.Add(
        [](const Sdk::Push::SubscriptionStateChanges& stateChanges) {
            Engine::Log::Info("stateChanges: " + stateChanges.ToString());
            Engine::Log::Info("stateChanges.to.userId: " + stateChanges.to.userId);
            Engine::Log::Info(std::string("stateChanges.to.subscribed: ") +
                              (stateChanges.to.subscribed ? "True" : "False"));
        });
    UserDataNet::PushUserValuesToSync();
}

void VelmaroCallApiController::OnDestroy() {
    Tools::EventRegister::MMEventStopListening<Tools::UserEvent>(this);
    // The push service outlives scenes; a dead observer must not stay registered with it.
    Sdk::Push::PushSubscription::Instance().subscriptionObserver.Remove(subscriptionObserver);
}

// The event's content is not used: the push routine reads the balance and level itself.
void VelmaroCallApiController::OnMMEvent(Tools::UserEvent) {
    UserDataNet::PushUserValuesToSync();
}

} // namespace Tovaro::Networking
