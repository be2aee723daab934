/*
 * Keeps events as a JSON queue in the player preferences and posts them in batches, one request at
 * a time. LogEvent appends to the queued list, even before Initialize. Pump moves the oldest
 * events into the pending slot, saves the queue and sends them. Pending is cleared only on success
 * or on a refusal that sending again would not mend, so after another failure or a restart the
 * same batch goes out under the same id.
 */
#include "sdk/analytics/FirebaseAnalytics.h"

#include "common/Hex.h"
#include "common/ServicePaths.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "engine/web/WebRequest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <random>

namespace Firebase::Analytics {

namespace {

using nlohmann::json;

// The queue: {"next": N, "pending": {"batch_id", "events"} or null, "queued": [events]}.
constexpr std::string_view kQueueKey = "Firebase.Analytics.Queue";
constexpr std::string_view kInstanceKey = "Firebase.Analytics.AppInstanceId";

// Steps the sender once per frame; its object survives scene loads and goes with the application.
class AnalyticsPump : public Engine::Component {
public:
    void Update() override { FirebaseAnalytics::Pump(); }
};

struct Sender {
    std::string host;
    Engine::Ref<AnalyticsPump> pump;
    std::unique_ptr<Engine::WebRequest> inFlight;
    double retryAt = 0;
};

Sender& S() {
    static Sender sender;
    return sender;
}

// Brings whatever is stored into a usable shape. Broken text parses to a discarded value, which is
// not an object and so becomes an empty queue. Indexing a missing key inserts null, which fails
// the type test and gets the default: "{}" comes back with an empty queued list, next 1 and
// pending null.
json ReadQueue() {
    json queue = json::parse(Engine::PlayerPrefs::GetString(kQueueKey, "{}"), nullptr, false);
    if (!queue.is_object())
        queue = json::object();
    if (!queue["queued"].is_array())
        queue["queued"] = json::array();
    if (!queue["next"].is_number_integer())
        queue["next"] = 1;
    if (!queue.contains("pending"))
        queue["pending"] = nullptr;
    return queue;
}

// The queue reaches the disk before anything is sent, so a batch id is never reused for other events.
void WriteQueue(const json& queue) {
    Engine::PlayerPrefs::SetString(kQueueKey, queue.dump());
    if (auto saved = Engine::PlayerPrefs::Save(); !saved)
        Engine::Log::Warning("Analytics queue not saved: " + saved.ErrorText());
}

// The division takes a tick as 100 nanoseconds: 25000 ticks after the epoch give 2 ms, the
// remainder being cut off.
std::int64_t NowMs() {
    return (Engine::WallClock::UtcNow().Ticks() - Engine::DateTime::UnixEpochTicks) / 10000;
}

void Send(const json& pending) {
    json body{{"app_instance_id", FirebaseAnalytics::AppInstanceId()},
              {"batch_id", pending["batch_id"]},
              {"events", pending["events"]}};
    Engine::WebRequestOptions options;
    options.maxResponseBytes = 16u * 1024u;
    S().inFlight = std::make_unique<Engine::WebRequest>(Engine::WebRequest::Post(
        S().host + Common::ServicePaths::kAnalyticsBatch, body.dump(), "application/json", options));
}

} // namespace

void FirebaseAnalytics::Initialize(std::string serviceHost) {
    Sender& s = S();
    s.host = std::move(serviceHost);
    // While the pump lives, a second call changes only the host. Without a current scene no pump
    // is made, and events stay queued until a later Initialize makes one or Pump is called
    // directly.
    if (!s.pump.Get() && Engine::SceneManager::Current()) {
        Engine::SceneObject* object = Engine::CreateObject("FirebaseAnalytics");
        Engine::DontDestroyOnLoad(object);
        s.pump = object->AddComponent<AnalyticsPump>();
    }
}

bool FirebaseAnalytics::Initialized() {
    return !S().host.empty();
}

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    json params = json::object();
    // The visit keeps the JSON type, an integer as a number and text as a string. If two
    // parameters share a name, the later value stays.
    for (const Parameter& p : parameters)
        std::visit([&](const auto& value) { params[p.name] = value; }, p.value);
    json queue = ReadQueue();
    queue["queued"].push_back({{"name", name}, {"params", params}, {"time_ms", NowMs()}});
    WriteQueue(queue);
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) {
    LogEvent(name, {Parameter{std::string(parameterName), value}});
}

void FirebaseAnalytics::Pump() {
    Sender& s = S();
    if (s.host.empty())
        return;
    if (s.inFlight) {
        if (!s.inFlight->IsDone())
            return;
        // Read afresh, because LogEvent may have added events while the request ran and writing
        // back an older copy would lose them.
        json queue = ReadQueue();
        // Of the 4xx answers, 408 (request timeout) and 429 (too many requests) can pass with
        // time, so they join network failures and 5xx in the last branch, which leaves pending in
        // place and sets the retry time.
        if (s.inFlight->Succeeded()) {
            queue["pending"] = nullptr;
            WriteQueue(queue);
        } else if (long status = s.inFlight->StatusCode();
                   status >= 400 && status < 500 && status != 408 && status != 429) {
            // The service will never take this batch; holding it would hold back every later event.
            Engine::Log::Error("Analytics batch refused and dropped: " + s.inFlight->Error());
            queue["pending"] = nullptr;
            WriteQueue(queue);
        } else {
            Engine::Log::Warning("Analytics batch not sent: " + s.inFlight->Error());
            s.retryAt = Engine::Time::realtimeSinceStartup() + kRetrySeconds;
        }
        s.inFlight.reset();
        return;
    }
    if (Engine::Time::realtimeSinceStartup() < s.retryAt)
        return;
    json queue = ReadQueue();
    // A batch left pending by a failure or an earlier run skips this block and is sent again
    // unchanged. Otherwise, with 250 events queued and next at 7, the first 100 become batch b7,
    // 150 stay queued and next becomes 8.
    if (queue["pending"].is_null()) {
        json& queued = queue["queued"];
        if (queued.empty())
            return;
        const std::size_t take = std::min(queued.size(), kMaxBatchEvents);
        json events(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(take));
        queued.erase(queued.begin(), queued.begin() + static_cast<std::ptrdiff_t>(take));
        const std::int64_t number = queue["next"].get<std::int64_t>();
        queue["next"] = number + 1;
        queue["pending"] = {{"batch_id", "b" + std::to_string(number)}, {"events", std::move(events)}};
        WriteQueue(queue);
    }
    Send(queue["pending"]);
}

std::size_t FirebaseAnalytics::PendingEvents() {
    json queue = ReadQueue();
    return queue["queued"].size() + (queue["pending"].is_object() ? queue["pending"]["events"].size() : 0);
}

std::string FirebaseAnalytics::AppInstanceId() {
    std::string id = Engine::PlayerPrefs::GetString(kInstanceKey);
    if (!id.empty())
        return id;
    // Sixteen random bytes in hex make an id of 32 characters.
    std::random_device random;
    for (int i = 0; i < 16; ++i)
        Common::Hex::AppendByte(id, static_cast<std::uint8_t>(random() & 0xFF), Common::Hex::Case::Lower);
    Engine::PlayerPrefs::SetString(kInstanceKey, id);
    return id;
}

void FirebaseAnalytics::ResetForTests() {
    Sender& s = S();
    // Destroyed before the reset below, which drops the reference that finds the pump.
    if (AnalyticsPump* pump = s.pump.Get())
        Engine::DestroyImmediate(pump->sceneObject());
    s = Sender{};
}

} // namespace Firebase::Analytics
