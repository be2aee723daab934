#include "server/routes/RemoteRoutes.h"

#include "common/ServicePaths.h"
#include "server/clock/Clock.h"
#include "server/remote/FetchThrottle.h"
#include "server/remote/PushDevices.h"
#include "server/remote/PushMessages.h"
#include "server/remote/RemoteValues.h"
#include "server/remote/SurveyAnswers.h"
#include "server/remote/SurveyPage.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::RemoteRoutes {

namespace {

namespace Paths = Common::ServicePaths;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

const std::string kSurveyPath = std::string(Paths::kLocalSiteRoot) + Paths::kRateUsSurvey;
constexpr size_t kFormCap = 4096;

struct DeviceArgs {
    std::string device;
};

struct RegisterArgs {
    std::string device;
    std::string appId;
    std::string pushUserId;
    int64_t subscribed = 0;
};

struct SeenArgs {
    std::string device;
    int64_t id = 0;
};

struct SurveyArgs {
    std::string type;
    std::optional<std::string> device;
};

struct AnswerArgs {
    std::string type;
    std::optional<std::string> device;
    std::string answer;
    std::optional<std::string> comment;
};

awaitable<Reply> Fetch(const RouteServices& s, DeviceArgs a);
awaitable<Reply> RegisterPush(const RouteServices& s, RegisterArgs a);
awaitable<Reply> Messages(const RouteServices& s, DeviceArgs a);
awaitable<Reply> Seen(const RouteServices& s, SeenArgs a);
awaitable<Reply> Survey(SurveyArgs a);
awaitable<Reply> Answer(const RouteServices& s, AnswerArgs a);

ParamRule SurveyType() {
    return ParamRule::Choice("type", {"research"});
}

} // namespace

void Register(Router& router, const RouteServices& s) {
    router.Add(Get<DeviceArgs>(Paths::kRemoteConfigFetch, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Fetch(s, std::move(a)); }));
    router.Add(Get<RegisterArgs>(
        Paths::kPushPlayers,
        {Bind(&RegisterArgs::device, Device()),
         Bind(&RegisterArgs::appId, ParamRule::Text("app_id", 64, std::string(kIdentifierChars))),
         Bind(&RegisterArgs::pushUserId, ParamRule::Text("push_user_id", 140, std::string(kIdentifierChars))),
         Bind(&RegisterArgs::subscribed, ParamRule::Integer("subscribed", 0, 1))},
        [&s](RegisterArgs a, const Request&) { return RegisterPush(s, std::move(a)); }));
    router.Add(Get<DeviceArgs>(Paths::kPushMessages, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return Messages(s, std::move(a)); }));
    router.Add(Post<SeenArgs>(Paths::kPushSeen,
                              {Bind(&SeenArgs::device, Device()),
                               Bind(&SeenArgs::id, ParamRule::Integer("id", 1, INT64_MAX))},
                              [&s](SeenArgs a, const Request&) { return Seen(s, std::move(a)); })
                   .TakesBody(kFormCap));
    router.Add(Get<SurveyArgs>(
                   kSurveyPath,
                   {Bind(&SurveyArgs::type, SurveyType()), Bind(&SurveyArgs::device, Device().Optional())},
                   [](SurveyArgs a, const Request&) { return Survey(std::move(a)); })
                   .HtmlErrors());
    router.Add(Post<AnswerArgs>(
                   kSurveyPath,
                   {Bind(&AnswerArgs::type, SurveyType()), Bind(&AnswerArgs::device, Device().Optional()),
                    Bind(&AnswerArgs::answer, ParamRule::Choice("answer", SurveyAnswers::kChoices)),
                    Bind(&AnswerArgs::comment,
                         ParamRule::Text("comment", SurveyAnswers::kMaxCommentBytes).Optional().Personal())},
                   [&s](AnswerArgs a, const Request&) { return Answer(s, std::move(a)); })
                   .TakesBody(kFormCap)
                   .HtmlErrors());
}

namespace {

// The survey is a page of the maker's site: nothing loads from elsewhere and no frame may hold it.
Reply Page(int status, const SafeHtml& page) {
    Reply reply = Reply::Html(status, page.Text());
    reply.SetHeader("Content-Security-Policy",
                    "default-src 'none'; form-action 'self'; frame-ancestors 'none'");
    return reply;
}

awaitable<Reply> Fetch(const RouteServices& s, DeviceArgs a) {
    auto throttledUntil = std::make_shared<std::optional<int64_t>>();
    auto values = std::make_shared<std::vector<RemoteValue>>();
    const int64_t now = Clock::NowMs();
    auto job = [device = a.device, now, throttledUntil, values](SqlConnection& conn) {
        *throttledUntil = FetchThrottle::Admit(conn, device, now);
        if (!*throttledUntil)
            *values = RemoteValues::ForDevice(conn, device);
    };
    std::string error = co_await RouteParts::Commit(s, a.device, std::move(job));
    if (!error.empty())
        co_return RouteParts::StorageFailure(Paths::kRemoteConfigFetch, error);
    if (*throttledUntil)
        co_return Reply::Json(429, json{{"success", false},
                                        {"error", "throttled"},
                                        {"throttled_until", **throttledUntil},
                                        {"throttled_until_text", Clock::FormatTime(**throttledUntil)}});
    json served = json::object();
    for (const RemoteValue& value : *values)
        served[value.key] = {{"type", value.type}, {"value", value.value}};
    co_return Reply::Ok(json{{"success", true}, {"values", served}, {"fetched_at", now}});
}

awaitable<Reply> RegisterPush(const RouteServices& s, RegisterArgs a) {
    auto stored = std::make_shared<PushDevice>();
    auto job = [a, stored](SqlConnection& conn) {
        *stored = PushDevices::Register(conn, a.device, a.appId, a.pushUserId, a.subscribed != 0);
    };
    std::string error = co_await RouteParts::Commit(s, a.device, std::move(job));
    if (!error.empty())
        co_return RouteParts::StorageFailure(Paths::kPushPlayers, error);
    // The SDK's completion reads a result per channel; only push is registered here.
    co_return Reply::Ok(
        json{{"success", true}, {"push", {{"success", true}}}, {"registrations", stored->registrations}});
}

awaitable<Reply> Messages(const RouteServices& s, DeviceArgs a) {
    try {
        auto pending =
            s.store.Read([&](SqlConnection& conn) { return PushMessages::Pending(conn, a.device); });
        json messages = json::array();
        for (const PushMessage& m : pending)
            messages.push_back({{"id", m.id}, {"title", m.title}, {"body", m.body}});
        co_return Reply::Ok(json{{"success", true}, {"messages", messages}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Paths::kPushMessages, e.what());
    }
}

awaitable<Reply> Seen(const RouteServices& s, SeenArgs a) {
    auto found = std::make_shared<bool>(false);
    auto job = [a, found](SqlConnection& conn) { *found = PushMessages::MarkSeen(conn, a.device, a.id); };
    std::string error = co_await RouteParts::Commit(s, a.device, std::move(job));
    if (!error.empty())
        co_return RouteParts::StorageFailure(Paths::kPushSeen, error);
    if (!*found)
        co_return Reply::Error(404, "no such message for this device");
    co_return Reply::Ok(json{{"success", true}});
}

awaitable<Reply> Survey(SurveyArgs a) {
    co_return Page(200, SurveyPage::Form(kSurveyPath, a.type, a.device));
}

awaitable<Reply> Answer(const RouteServices& s, AnswerArgs a) {
    SurveyAnswer answer{0, a.type, a.device, a.answer, a.comment.value_or(""), 0};
    auto job = [answer](SqlConnection& conn) { SurveyAnswers::Add(conn, answer); };
    std::string error = co_await RouteParts::Commit(s, a.device.value_or(""), std::move(job));
    if (!error.empty()) {
        RouteParts::StorageFailure(kSurveyPath, error);
        co_return Router::ErrorReply(ReplyKind::Html, 503, "storage unavailable, nothing was stored");
    }
    co_return Page(200, SurveyPage::Thanks());
}

} // namespace

} // namespace Server::RemoteRoutes
