// Starts the push-notification SDK when its scene starts, asks the player for permission, and registers the
// device identifier as the external user id, so that the maker's server can reach the player by it.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "sdk/push/OneSignal.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace Tovaro::Remote {

class OneSignalStartController : public Engine::Component {
public:
    // The build's push application (BuildSettings oneSignalAppId).
    std::string appId;

    void Start() override;
    void OnDestroy() override;

    static void OneSignal_promptForPushNotificationsResponse(bool accepted);
    static void OneSignal_subscriptionObserver(const Sdk::Push::SubscriptionStateChanges& stateChanges);
    // Opening a notification just opens the app.
    static void HandleNotificationOpened(const Sdk::Push::OSNotificationOpenedResult& result);
    static void OneSignalSetExternalUserId(const nlohmann::json& results);

    static constexpr int promptTitleTextId = 387, promptMessageTextId = 388, allowTextId = 389,
                         denyTextId = 390;

private:
    Engine::EventToken observer;
};

} // namespace Tovaro::Remote
