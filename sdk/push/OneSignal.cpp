/*
 * Runs the push client from one process-wide State and from routines on a persistent host object.
 * A permission answer or a new external id updates the subscription state first and then asks for
 * a registration, which sends that state to the service. The first EndInit starts a polling loop
 * that fetches messages while the device is subscribed and has an external id, shows the new ones
 * as banners and reports them as seen. Configure has to come before the rest, because the service
 * host, the folder and the time limits are read from its settings.
 */
#include "sdk/push/OneSignal.h"

#include "common/PercentEncoding.h"
#include "common/ServicePaths.h"
#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "sdk/push/PushPanels.h"

#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <set>

namespace Sdk::Push {

namespace {

using nlohmann::json;

// The persistent object that carries the SDK's routines and banners across scene loads.
class PushHost : public Engine::Component {
public:
    void Poll() { StartRoutine(PollMessages()); }
    // One registration at a time, the latest state last: two in flight could reach the service in either
    // order and leave the older state on its record.
    void RequestRegistration() {
        // The running Register loop makes another pass when it finds again set. Three calls during
        // one request therefore cost a single further request, which carries the state as it is by
        // then.
        if (registering) {
            again = true;
            return;
        }
        registering = true;
        StartRoutine(Register());
    }
    Engine::Routine Register();
    Engine::Routine Answer(std::function<void(bool)> handler, bool accepted);
    Engine::Routine PollMessages();
    Engine::Routine ShowMessages(json messages);

private:
    Engine::Routine RegisterOnce();
    bool registering = false;
    bool again = false;
};

struct State {
    OneSignalSettings settings;
    std::string appId;
    OneSignal::NotificationOpened opened;
    bool initialized = false;
    std::string externalId;
    std::string pushUserId;
    OneSignal::ExternalIdCompletion completion;
    Engine::Ref<PushHost> host;
    // Message ids already shown, kept in memory and not in the settings' folder.
    std::set<long long> shown;
    bool polling = false;
};

State& S() {
    static State state;
    return state;
}

Engine::WebRequestOptions Options() {
    Engine::WebRequestOptions options;
    options.timeLimit = S().settings.timeLimit;
    options.maxResponseBytes = 64u * 1024u;
    return options;
}

std::filesystem::path PermissionFile() {
    return S().settings.folder.empty() ? std::filesystem::path() : S().settings.folder / "permission.json";
}

// No value means that the dialog has to be shown. A missing file is passed over silently, while
// one that cannot be read or has the wrong shape is also logged. A failed read becomes a null JSON
// value and broken text a discarded one, so both fail the object test below.
std::optional<bool> StoredPermission() {
    const auto file = PermissionFile();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec))
        return std::nullopt;
    auto bytes = Engine::AtomicFile::Read(file, 4096);
    const json kept = bytes ? json::parse(bytes->begin(), bytes->end(), nullptr, false) : json();
    if (!kept.is_object() || !kept.contains("accepted") || !kept["accepted"].is_boolean()) {
        Engine::Log::Warning("Push: the permission answer in " + file.string() +
                             " cannot be read; it is asked again");
        return std::nullopt;
    }
    return kept["accepted"].get<bool>();
}

void StorePermission(bool accepted) {
    // With no folder configured the path is empty and nothing is written; the answer then lives
    // only in the subscription state.
    const auto file = PermissionFile();
    if (file.empty())
        return;
    if (auto written = Engine::AtomicFile::Write(file, json{{"accepted", accepted}}.dump()); !written)
        Engine::Log::Warning("Push: the permission answer cannot be kept: " + written.ErrorText());
}

// The push user id the service knows the device by: the SDK's own, made once per device and kept, never
// derived from the external id, which the log must not be able to name.
std::string PushUserId() {
    State& s = S();
    // The id is looked for in memory, then in the file, and made only when both fail. The copy in
    // memory keeps it stable for the process even when the file cannot be written.
    if (!s.pushUserId.empty())
        return s.pushUserId;
    const auto file = s.settings.folder.empty() ? std::filesystem::path() : s.settings.folder / "player-id";
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec))
        if (auto bytes = Engine::AtomicFile::Read(file, 128)) {
            std::string kept(bytes->begin(), bytes->end());
            // Accepts exactly 32 lower-case hex digits. Anything else, such as an id with a
            // trailing newline and so 33 characters, falls through to a new id that overwrites the
            // file.
            if (kept.size() == 32 && kept.find_first_not_of("0123456789abcdef") == std::string::npos)
                return s.pushUserId = kept;
        }
    // The SDK's own randomness: the game's seeded source stays untouched, so replays stay the same.
    std::random_device random;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string made;
    for (int i = 0; i < 32; ++i)
        made += kDigits[random() % 16];
    if (!file.empty())
        if (auto written = Engine::AtomicFile::Write(file, made); !written)
            Engine::Log::Warning("Push: the push user id cannot be kept: " + written.ErrorText());
    return s.pushUserId = made;
}

// Creates the host on first use, so callers need not care whether EndInit or a registration comes
// first.
PushHost* Host() {
    if (PushHost* host = S().host.Get())
        return host;
    Engine::SceneObject* object = Engine::CreateObject("OneSignal");
    Engine::DontDestroyOnLoad(object);
    auto* host = object->AddComponent<PushHost>();
    S().host = host;
    return host;
}

// The flag is cleared before each pass, so a request made while the pass waits is seen by the
// loop's condition. Nothing suspends between that check and lowering registering, so no request
// can slip in between and be lost.
Engine::Routine PushHost::Register() {
    do {
        again = false;
        co_await RegisterOnce();
    } while (again);
    registering = false;
}

Engine::Routine PushHost::RegisterOnce() {
    State& s = S();
    // Read at the start of the pass rather than when the registration was asked for, so a repeated
    // pass sends the newest answer.
    const bool subscribed = PushSubscription::Instance().Current().subscribed;
    const std::string url = s.settings.serviceHost + Common::ServicePaths::kPushPlayers +
                            "?onesignal_id=" + s.externalId + "&app_id=" + s.appId +
                            "&push_user_id=" + PushUserId() + "&subscribed=" + (subscribed ? "1" : "0");
    Engine::WebRequest request = Engine::WebRequest::Get(url, Options());
    co_await request;
    bool ok = false;
    if (request.Succeeded()) {
        const json reply = json::parse(request.Body(), nullptr, false);
        // An HTTP success is not enough: the JSON body must also hold success with the value true.
        ok = reply.is_object() && reply.contains("success") && reply["success"] == true;
    } else {
        Engine::Log::Warning("Push: the device could not be registered: " + request.Error());
    }
    // Emptying the slot before the call lets the completion call SetExternalUserId again without
    // its new completion being wiped. It also runs after a failed request, with success false.
    if (auto completion = std::exchange(s.completion, nullptr))
        completion(json{{"push", {{"success", ok}}}});
}

// The wait lets the caller return before a remembered answer reaches its handler. The handler is
// taken by value because the coroutine outlives the call that made it.
Engine::Routine PushHost::Answer(std::function<void(bool)> handler, bool accepted) {
    co_await Engine::NextFrame();
    handler(accepted);
}

// Rounds without a subscription or an external id still wait, so polling begins by itself once
// both are there. The banners are awaited before the pause: with the default settings, two new
// untapped messages take 6 + 6 seconds and the pause 5, so the next ask comes at least 17 seconds
// after the reply.
Engine::Routine PushHost::PollMessages() {
    State& s = S();
    while (true) {
        if (PushSubscription::Instance().Current().subscribed && !s.externalId.empty()) {
            Engine::WebRequest request =
                Engine::WebRequest::Get(s.settings.serviceHost + Common::ServicePaths::kPushMessages +
                                            "?onesignal_id=" + s.externalId,
                                        Options());
            co_await request;
            // A failed request or broken JSON fails the checks below, and the next round simply
            // asks again.
            const json reply = request.Succeeded() ? json::parse(request.Body(), nullptr, false) : json();
            if (reply.is_object() && reply.contains("messages") && reply["messages"].is_array())
                co_await ShowMessages(reply["messages"]);
        }
        co_await Engine::WaitForSecondsRealtime(s.settings.pollSeconds);
    }
}

Engine::Routine PushHost::ShowMessages(json messages) {
    State& s = S();
    for (const json& m : messages) {
        // An entry without an integer id and a string title and body is skipped, with neither a
        // banner nor a seen report.
        if (!m.is_object() || !m.contains("id") || !m["id"].is_number_integer() || !m.contains("title") ||
            !m["title"].is_string() || !m.contains("body") || !m["body"].is_string())
            continue;
        OSNotificationOpenedResult message{m["id"].get<long long>(), m["title"].get<std::string>(),
                                           m["body"].get<std::string>()};
        // Shown once, even while the service has not heard yet that it was.
        if (s.shown.insert(message.id).second) {
            // The tap only raises this flag, and the loop below notices it on a later frame.
            // Removing the banner and calling the opened handler thus stay in one place, in that
            // order. It is shared because the button keeps the callback beyond this statement.
            auto tapped = std::make_shared<bool>(false);
            Engine::SceneObject* banner = PushPanels::ShowBanner(message, [tapped] { *tapped = true; });
            float left = s.settings.bannerSeconds;
            while (!*tapped && left > 0) {
                co_await Engine::NextFrame();
                // Unscaled time keeps the countdown going while the game's time scale is 0.
                left -= Engine::Time::unscaledDeltaTime();
            }
            Engine::Destroy(banner);
            if (*tapped && s.opened)
                s.opened(message);
        }
        // Sent for a message shown before as well: if the service still lists it, the earlier
        // report may not have arrived, so it is repeated without a second banner.
        Engine::WebRequest seen =
            Engine::WebRequest::Post(s.settings.serviceHost + Common::ServicePaths::kPushSeen,
                                     "onesignal_id=" + Common::PercentEncoding::Encode(s.externalId) +
                                         "&id=" + std::to_string(message.id),
                                     "application/x-www-form-urlencoded", Options());
        co_await seen;
        if (!seen.Succeeded())
            Engine::Log::Warning("Push: message " + std::to_string(message.id) +
                                 " could not be marked as shown: " + seen.Error());
    }
}

} // namespace

OneSignal::Builder& OneSignal::Builder::HandleNotificationOpened(NotificationOpened handler) {
    opened = std::move(handler);
    return *this;
}

OneSignal::Builder& OneSignal::Builder::Settings(const std::map<std::string, bool>& values) {
    settings = values;
    return *this;
}

void OneSignal::Builder::EndInit() {
    State& s = S();
    s.appId = appId;
    s.opened = std::move(opened);
    s.initialized = true;
    // A second EndInit replaces the app id and the opened handler but must not start a second
    // loop, which would double the requests.
    if (!s.polling) {
        s.polling = true;
        Host()->Poll();
    }
}

// The routines hold a reference to the State, so a running poll loop uses new settings from its
// next read on.
void OneSignal::Configure(OneSignalSettings settings) {
    S().settings = std::move(settings);
}

void OneSignal::SetLogLevel(LOG_LEVEL, LOG_LEVEL) {}

OneSignal::Builder OneSignal::StartInit(const std::string& appId) {
    Builder builder;
    builder.appId = appId;
    return builder;
}

void OneSignal::PromptForPushNotificationsWithUserResponse(std::function<void(bool accepted)> handler) {
    // Used for a remembered answer and a fresh one alike. The subscription state is set before the
    // registration, which reads it, and the handler comes last, so it finds both done. Without an
    // external id no registration is asked for here; SetExternalUserId does that later.
    auto settle = [handler = std::move(handler)](bool accepted) {
        StorePermission(accepted);
        PushSubscription::Instance().SetState({PushUserId(), accepted});
        // The service learns of the change under the one record of the device.
        if (!S().externalId.empty())
            Host()->RequestRegistration();
        if (handler)
            handler(accepted);
    };
    if (auto stored = StoredPermission()) {
        Host()->StartRoutine(Host()->Answer(std::move(settle), *stored));
        return;
    }
    PushPanels::ShowPrompt(S().settings.texts, std::move(settle));
}

Engine::EventToken
OneSignal::AddSubscriptionObserver(std::function<void(const SubscriptionStateChanges&)> observer) {
    return PushSubscription::Instance().subscriptionObserver.Add(std::move(observer));
}

void OneSignal::RemoveSubscriptionObserver(Engine::EventToken token) {
    PushSubscription::Instance().subscriptionObserver.Remove(token);
}

void OneSignal::SetExternalUserId(const std::string& externalId, ExternalIdCompletion completion) {
    State& s = S();
    s.externalId = externalId;
    s.completion = std::move(completion);
    const SubscriptionState& current = PushSubscription::Instance().Current();
    // Makes sure that the push user id exists and is in the state; the subscribed flag is passed
    // on as it was.
    PushSubscription::Instance().SetState({PushUserId(), current.subscribed});
    Host()->RequestRegistration();
}

bool OneSignal::Initialized() {
    return S().initialized;
}

void OneSignal::ResetForTests() {
    // The host goes first, since replacing the State drops the reference to it. Files in the
    // settings' folder stay, so a test using the same folder again finds the earlier answer and
    // id.
    if (PushHost* host = S().host.Get())
        Engine::Destroy(host->sceneObject());
    S() = State{};
    PushSubscription::Instance().SetState({});
    inFocusDisplayType = OSInFocusDisplayOption::InAppAlert;
}

} // namespace Sdk::Push
