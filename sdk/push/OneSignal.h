// Stand-in of the push-notification SDK: initialisation with the app id, the permission prompt (a dialog the
// player or a script answers, remembered on the device), the subscription observer, the external user id
// registered with the push service (the local server's stand-in), and the messages that service holds for
// the device, polled while it is subscribed and each shown once as a banner in the game.
#pragma once

#include "engine/event/Event.h"
#include "sdk/push/PushSubscription.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace Sdk::Push {

enum class LOG_LEVEL { NONE = 0, FATAL, ERROR, WARN, INFO, DEBUG, VERBOSE };
enum class OSInFocusDisplayOption { None = 0, InAppAlert = 1, Notification = 2 };

struct OSNotificationOpenedResult {
    long long id = 0;
    std::string title;
    std::string body;
};

// The dialog's texts in the player's language, given by the app.
struct PushPromptTexts {
    std::string title = "Allow notifications?";
    std::string message = "This game would like to send you notifications.";
    std::string allow = "Allow";
    std::string deny = "Don't allow";
};

struct OneSignalSettings {
    std::string serviceHost;      // the push service's scheme and host; its paths are the SDK's own
    std::filesystem::path folder; // where the device keeps the permission answer; empty keeps nothing
    PushPromptTexts texts;
    std::chrono::milliseconds timeLimit{5000};
    float pollSeconds = 5;   // between two asks for messages, real time
    float bannerSeconds = 6; // how long a banner shows unless tapped
};

class OneSignal {
public:
    using NotificationOpened = std::function<void(const OSNotificationOpenedResult&)>;
    using ExternalIdCompletion = std::function<void(const nlohmann::json& results)>;

    class Builder {
    public:
        Builder& HandleNotificationOpened(NotificationOpened handler);
        Builder& Settings(const std::map<std::string, bool>& settings);
        void EndInit();

    private:
        friend class OneSignal;
        std::string appId;
        NotificationOpened opened;
        std::map<std::string, bool> settings;
    };

    // Where the stand-in finds its service and keeps its state; set by the app before StartInit.
    static void Configure(OneSignalSettings settings);

    static void SetLogLevel(LOG_LEVEL logLevel, LOG_LEVEL visualLevel);
    static Builder StartInit(const std::string& appId);
    static inline OSInFocusDisplayOption inFocusDisplayType = OSInFocusDisplayOption::InAppAlert;

    // Shows the dialog unless the device has answered before, in which case that answer comes back at once
    // (in the next frame). The handler runs once, on the main thread.
    static void PromptForPushNotificationsWithUserResponse(std::function<void(bool accepted)> handler);
    static Engine::EventToken
    AddSubscriptionObserver(std::function<void(const SubscriptionStateChanges&)> observer);
    static void RemoveSubscriptionObserver(Engine::EventToken token);
    // Registers the id with the service; the completion gets {"push": {"success": bool}}.
    static void SetExternalUserId(const std::string& externalId, ExternalIdCompletion completion);

    static bool Initialized();
    const static inline char* kPromptName = "PushPermission";
    const static inline char* kBannerName = "PushBanner";

    static void ResetForTests();
};

} // namespace Sdk::Push
