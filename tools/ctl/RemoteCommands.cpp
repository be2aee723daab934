// `tovaro ctl server config|push|survey ...`: the remote configuration values and the fetch limit, the
// push registrations and messages, and the rate-us survey's answers, on the server's database.
#include "server/clock/Clock.h"
#include "server/remote/FetchThrottle.h"
#include "server/remote/PushDevices.h"
#include "server/remote/PushMessages.h"
#include "server/remote/RemoteValues.h"
#include "server/remote/SurveyAnswers.h"
#include "server/store/Store.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
using namespace Server;

json ValueJson(const RemoteValue& v) {
    return json{{"key", v.key},
                {"type", v.type},
                {"value", v.value},
                {"percent", v.percent},
                {"updated_at", Clock::FormatTime(v.updatedAtMs)}};
}

// The share is mentioned just below 100: key LevelRateUS, type int, value 5 and percent 50 give
// "LevelRateUS = 5 (int, 50% of devices)", and at 100 the brackets hold the type alone.
std::string ValueText(const RemoteValue& v) {
    std::string text = v.key + " = " + v.value + " (" + v.type;
    if (v.percent < 100)
        text += ", " + std::to_string(v.percent) + "% of devices";
    return text + ")\n";
}

// The get and unset commands bind their KEY to one shared string, while set parses straight into a
// RemoteValue. Sharing works because the group takes exactly one subcommand per run, so one
// command fills the variables.
void AddConfig(CLI::App& server) {
    auto o = std::make_shared<Ctl::ServerCtlOptions>();
    auto key = std::make_shared<std::string>();
    CLI::App* group =
        server.add_subcommand("config", "the remote configuration values the game fetches at start");
    group->require_subcommand(1);

    // Its default members double as the option defaults: capture_default_str copies the type and
    // percent found here into the help, and they stay in force when the options are left out.
    auto value = std::make_shared<RemoteValue>();
    CLI::App* set =
        group->add_subcommand("set", "serve VALUE under KEY (to a share of devices with --percent)");
    set->add_option("KEY", value->key, "the parameter's key, as LevelRateUS")->required();
    set->add_option("VALUE", value->value, "its value")->required();
    set->add_option("--type", value->type, "int or string")
        ->check(CLI::IsMember({"int", "string"}))
        ->capture_default_str();
    set->add_option("--percent", value->percent,
                    "the share of devices served the value, 1 to 100, the same devices each time")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    Ctl::AddCommon(set, *o);
    set->callback([o, value] {
        // Checked before the store is opened, so a refused value costs no database access.
        if (std::string error = RemoteValues::Check(*value); !error.empty())
            throw std::runtime_error(error);
        auto store = Ctl::OpenStore(*o);
        RemoteValue stored;
        // Writes and reads back in the same closure, so the printed entry, its update time
        // included, is the stored one and not the arguments.
        store->Write([&](SqlConnection& c) {
            RemoteValues::Set(c, *value);
            // Dereferenced without a test because Set has just written this key on the same
            // connection.
            stored = *RemoteValues::Get(c, value->key);
        });
        Ctl::Print(*o, ValueJson(stored), ValueText(stored));
    });

    CLI::App* get = group->add_subcommand("get", "the value served under KEY");
    get->add_option("KEY", *key, "the parameter's key")->required();
    Ctl::AddCommon(get, *o);
    get->callback([o, key] {
        auto store = Ctl::OpenStore(*o);
        auto found = store->Read([&](SqlConnection& c) { return RemoteValues::Get(c, *key); });
        if (!found)
            throw std::runtime_error("no remote value under '" + *key + "'; the game uses its default");
        Ctl::Print(*o, ValueJson(*found), ValueText(*found));
    });

    CLI::App* list = group->add_subcommand("list", "every value served, and the fetch limit");
    Ctl::AddCommon(list, *o);
    list->callback([o] {
        auto store = Ctl::OpenStore(*o);
        // Fetches the values and the limit in one Read, as a pair, so the two parts of the listing
        // come from the same visit to the database.
        auto [values, limit] = store->Read([](SqlConnection& c) {
            return std::pair{RemoteValues::List(c), FetchThrottle::Limit(c)};
        });
        // The limit starts as null and is replaced when one is set, so a reader of the JSON finds
        // the key in either case.
        json j{{"values", json::array()}, {"limit", nullptr}};
        std::string text;
        for (const RemoteValue& v : values) {
            j["values"].push_back(ValueJson(v));
            text += ValueText(v);
        }
        // Added to the text rather than returned early, since a fetch limit can exist without any
        // values and still has to be printed.
        if (values.empty())
            text += "no remote values: the game uses its defaults\n";
        if (limit) {
            // The limit is held in milliseconds and shown in seconds: 3600000 prints as 3600.
            j["limit"] = {{"fetches", limit->fetches}, {"window_seconds", limit->windowMs / 1000}};
            text += "fetch limit: " + std::to_string(limit->fetches) + " per device in " +
                    std::to_string(limit->windowMs / 1000) + " s\n";
        }
        Ctl::Print(*o, j, text);
    });

    CLI::App* unset = group->add_subcommand("unset", "stop serving KEY: the game goes back to its default");
    unset->add_option("KEY", *key, "the parameter's key")->required();
    Ctl::AddCommon(unset, *o);
    unset->callback([o, key] {
        auto store = Ctl::OpenStore(*o);
        bool removed = false;
        // Unset tells whether there was anything to remove. The answer is carried out of the
        // closure so that a mistyped key ends in an error instead of a false "removed".
        store->Write([&](SqlConnection& c) { removed = RemoteValues::Unset(c, *key); });
        if (!removed)
            throw std::runtime_error("no remote value under '" + *key + "'");
        Ctl::Print(*o, json{{"key", *key}, {"removed", true}}, "removed " + *key + "\n");
    });

    // -1 means FETCHES was not given. The range check starts at 0, so 0 is a real limit and -1
    // cannot be typed.
    auto fetches = std::make_shared<int64_t>(-1);
    auto window = std::make_shared<int64_t>(3600);
    auto none = std::make_shared<bool>(false);
    CLI::App* limit = group->add_subcommand(
        "limit", "throttle a device over FETCHES fetches in --window seconds (or --none)");
    // Not marked as required, because --none takes its place; the callback enforces that one of
    // them is present.
    limit->add_option("FETCHES", *fetches, "fetches a device may make in the window")
        ->check(CLI::Range(0, 100000));
    // The upper bound is 31 days, 2678400 seconds. In milliseconds that is 2678400000, more than a
    // signed 32-bit number holds, so the 64-bit type matters in the multiplication below.
    limit->add_option("--window", *window, "the window in seconds")
        ->check(CLI::Range(1, 31 * 86400))
        ->capture_default_str();
    limit->add_flag("--none", *none, "no limit");
    Ctl::AddCommon(limit, *o);
    limit->callback([o, fetches, window, none] {
        // Throws when both sides are equal. FETCHES alone gives true against false and passes;
        // both given is true against true, and neither is false against false, so those two are
        // refused.
        if ((*fetches >= 0) == *none)
            throw std::runtime_error("give exactly one of FETCHES and --none");
        // An empty optional is how "no limit" is handed to SetLimit; otherwise the seconds are
        // turned into the milliseconds that FetchLimit holds.
        std::optional<FetchLimit> set;
        if (!*none)
            set = FetchLimit{*fetches, *window * 1000};
        auto store = Ctl::OpenStore(*o);
        store->Write([&](SqlConnection& c) { FetchThrottle::SetLimit(c, set); });
        // The two outcomes have different JSON shapes: a set limit prints fetches and
        // window_seconds at the top level, and --none prints a single null limit.
        Ctl::Print(
            *o, set ? json{{"fetches", set->fetches}, {"window_seconds", *window}} : json{{"limit", nullptr}},
            set ? "fetch limit: " + std::to_string(set->fetches) + " per device in " +
                      std::to_string(*window) + " s\n"
                : std::string("no fetch limit\n"));
    });
}

json DeviceJson(const PushDevice& d) {
    return json{{"device", d.device},
                {"app_id", d.appId},
                {"push_user_id", d.pushUserId},
                {"subscribed", d.subscribed},
                {"registrations", d.registrations},
                {"created_at", Clock::FormatTime(d.createdAtMs)},
                {"updated_at", Clock::FormatTime(d.updatedAtMs)}};
}

// The time after "last" is the update time; the creation time appears in the JSON form and not
// here.
std::string DeviceText(const PushDevice& d) {
    return d.device + ": push user " + d.pushUserId + (d.subscribed ? ", subscribed" : ", not subscribed") +
           ", app " + d.appId + ", " + std::to_string(d.registrations) + " registrations, last " +
           Clock::FormatTime(d.updatedAtMs) + "\n";
}

// A message without a seen time has not been shown yet. The key stays in the JSON as null, so
// readers can tell "not shown" from a missing field.
json MessageJson(const PushMessage& m) {
    return json{{"id", m.id},
                {"device", m.device},
                {"title", m.title},
                {"body", m.body},
                {"sent_at", Clock::FormatTime(m.createdAtMs)},
                {"seen_at", m.seenAtMs ? json(Clock::FormatTime(*m.seenAtMs)) : json(nullptr)}};
}

void AddPush(CLI::App& server) {
    auto o = std::make_shared<Ctl::ServerCtlOptions>();
    auto device = std::make_shared<std::string>();
    CLI::App* group = server.add_subcommand("push", "the devices registered for push messages, and messages");
    group->require_subcommand(1);

    CLI::App* list = group->add_subcommand("list", "every registered device");
    Ctl::AddCommon(list, *o);
    list->callback([o] {
        auto store = Ctl::OpenStore(*o);
        auto devices = store->Read([](SqlConnection& c) { return PushDevices::List(c); });
        json j = json::array();
        // Seeds the text with a notice when nothing is registered; the loop then adds nothing and
        // the JSON stays an empty array.
        std::string text = devices.empty() ? "no device registered\n" : "";
        for (const PushDevice& d : devices) {
            j.push_back(DeviceJson(d));
            text += DeviceText(d);
        }
        Ctl::Print(*o, j, text);
    });

    CLI::App* get = group->add_subcommand("get", "one device's registration and its messages");
    get->add_option("DEVICE", *device, "device identifier (the external user id)")->required();
    Ctl::AddCommon(get, *o);
    get->callback([o, device] {
        auto store = Ctl::OpenStore(*o);
        // Both lookups share one Read. The messages are fetched before it is known whether the
        // device exists, and are dropped if it does not.
        auto [found, messages] = store->Read([&](SqlConnection& c) {
            return std::pair{PushDevices::Get(c, *device), PushMessages::List(c, *device)};
        });
        if (!found)
            throw std::runtime_error("no device '" + *device + "' is registered with the push service");
        json j = DeviceJson(*found);
        // Set before the loop, so a device without messages still has an empty array here instead
        // of no key.
        j["messages"] = json::array();
        std::string text = DeviceText(*found);
        for (const PushMessage& m : messages) {
            j["messages"].push_back(MessageJson(m));
            // Message 7 with title Hi and body Back, not yet seen, gives "  #7 Hi: Back (not shown
            // yet)"; the indent places it under the device's line.
            text += "  #" + std::to_string(m.id) + " " + m.title + ": " + m.body +
                    (m.seenAtMs ? " (shown " + Clock::FormatTime(*m.seenAtMs) + ")" : " (not shown yet)") +
                    "\n";
        }
        Ctl::Print(*o, j, text);
    });

    auto to = std::make_shared<std::string>();
    auto all = std::make_shared<bool>(false);
    auto title = std::make_shared<std::string>();
    auto body = std::make_shared<std::string>();
    CLI::App* send = group->add_subcommand("send", "send a message to one device or to all");
    send->add_option("--to", *to, "device identifier");
    send->add_flag("--all", *all, "every registered device");
    send->add_option("--title", *title, "at most 64 bytes, plain text")->required();
    send->add_option("--body", *body, "at most 240 bytes, plain text")->required();
    Ctl::AddCommon(send, *o);
    send->callback([o, to, all, title, body] {
        // Passes when exactly one is given. With --to alone the sides are false and true, with
        // --all alone true and false; both or neither make them equal and are refused.
        if (to->empty() == !*all)
            throw std::runtime_error("give exactly one of --to DEVICE and --all");
        // Runs before the store is opened and ahead of the split below, so one check covers the
        // single message and the broadcast.
        if (std::string error = PushMessages::Check(*title, *body); !error.empty())
            throw std::runtime_error(error);
        auto store = Ctl::OpenStore(*o);
        // The broadcast reports a count, not message ids. A count of zero is printed like any
        // other and is not treated as an error.
        if (*all) {
            int64_t sent = 0;
            store->Write([&](SqlConnection& c) { sent = PushMessages::SendAll(c, *title, *body); });
            Ctl::Print(*o, json{{"sent", sent}}, "sent to " + std::to_string(sent) + " devices\n");
            // Ends the broadcast here; falling through would also send a message to the empty
            // device name.
            return;
        }
        int64_t id = 0;
        store->Write([&](SqlConnection& c) { id = PushMessages::Send(c, *to, *title, *body); });
        Ctl::Print(*o, json{{"id", id}, {"device", *to}},
                   "message #" + std::to_string(id) + " sent to " + *to + "\n");
    });
}

void AddSurvey(CLI::App& server) {
    auto o = std::make_shared<Ctl::ServerCtlOptions>();
    CLI::App* group = server.add_subcommand("survey", "the answers of the rate-us survey");
    group->require_subcommand(1);
    CLI::App* list = group->add_subcommand("list", "every answer, newest first");
    Ctl::AddCommon(list, *o);
    list->callback([o] {
        auto store = Ctl::OpenStore(*o);
        auto answers = store->Read([](SqlConnection& c) { return SurveyAnswers::List(c); });
        json j = json::array();
        std::string text = answers.empty() ? "no answer yet\n" : "";
        // The device is optional on an answer: null in the JSON, "(no device)" in the text. An
        // empty comment stays an empty string in the JSON, while the text leaves out its quotes
        // altogether.
        for (const SurveyAnswer& a : answers) {
            j.push_back({{"id", a.id},
                         {"type", a.type},
                         {"device", a.device ? json(*a.device) : json(nullptr)},
                         {"answer", a.answer},
                         {"comment", a.comment},
                         {"answered_at", Clock::FormatTime(a.createdAtMs)}});
            text += "#" + std::to_string(a.id) + " " + Clock::FormatTime(a.createdAtMs) + " " + a.type + " " +
                    a.device.value_or("(no device)") + ": " + a.answer +
                    (a.comment.empty() ? "" : " \"" + a.comment + "\"") + "\n";
        }
        Ctl::Print(*o, j, text);
    });
}

// Gets the server command through ServerCommand instead of adding one, because the ledger commands
// hang on it too and register themselves separately.
void Register(CLI::App& root) {
    CLI::App* server = Ctl::ServerCommand(root);
    AddConfig(*server);
    AddPush(*server);
    AddSurvey(*server);
}

// The constructor of this object hands Register over during static initialisation, so no other
// code has to name these commands. C++ does not fix the order of such objects across source files,
// so Register must not rely on another group having run first.
const Ctl::RegisterCommandGroup registration{Register};

} // namespace
