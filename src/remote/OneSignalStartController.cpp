#include "src/remote/OneSignalStartController.h"

#include "engine/log/Log.h"
#include "src/wallet/ZarleData.h"

#include <nlohmann/json.hpp>

namespace Tovaro::Remote {

using Sdk::Push::OneSignal;

void OneSignalStartController::Start() {
    OneSignal::SetLogLevel(Sdk::Push::LOG_LEVEL::VERBOSE, Sdk::Push::LOG_LEVEL::NONE);
    OneSignal::StartInit(appId)
        .HandleNotificationOpened(HandleNotificationOpened)
        .Settings({{"kOSSettingsAutoPrompt", false}, {"kOSSettingsInAppLaunchURL", false}})
        .EndInit();
    OneSignal::inFocusDisplayType = Sdk::Push::OSInFocusDisplayOption::Notification;
    OneSignal::PromptForPushNotificationsWithUserResponse(OneSignal_promptForPushNotificationsResponse);
    observer = OneSignal::AddSubscriptionObserver(OneSignal_subscriptionObserver);
    OneSignal::SetExternalUserId(Data::ZarleData::ProvisionalDeviceID(), OneSignalSetExternalUserId);
}

void OneSignalStartController::OnDestroy() {
    // The SDK outlives scenes; an observer of a scene that has gone must not stay with it.
    OneSignal::RemoveSubscriptionObserver(observer);
}

void OneSignalStartController::OneSignal_promptForPushNotificationsResponse(bool accepted) {
    Engine::Log::Info(std::string("OneSignal_promptForPushNotificationsResponse: ") +
                      (accepted ? "True" : "False"));
}

void OneSignalStartController::OneSignal_subscriptionObserver(
    const Sdk::Push::SubscriptionStateChanges& stateChanges) {
    Engine::Log::Info("stateChanges: " + stateChanges.ToString());
    Engine::Log::Info("stateChanges.to.userId: " + stateChanges.to.userId);
    Engine::Log::Info(std::string("stateChanges.to.subscribed: ") +
                      (stateChanges.to.subscribed ? "True" : "False"));
}

void OneSignalStartController::HandleNotificationOpened(const Sdk::Push::OSNotificationOpenedResult&) {}

void OneSignalStartController::OneSignalSetExternalUserId(const nlohmann::json& results) {
    // Read as the SDK's results are, and nothing is done with them.
    for (const char* channel : {"push", "email"})
        if (results.contains(channel) && results[channel].is_object())
            (void)results[channel].value("success", false);
}

} // namespace Tovaro::Remote
