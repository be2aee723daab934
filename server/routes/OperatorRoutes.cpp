#include "server/routes/OperatorRoutes.h"

#include "server/clock/Clock.h"
#include "server/http/Html.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

namespace Server::OperatorRoutes {

namespace {

using boost::asio::awaitable;
using nlohmann::json;

struct StatusArgs {
    std::string type;
    std::string title;
    std::string text;
};

struct ClockArgs {
    std::string time;
};

awaitable<Reply> Home(const RouteServices& s, const Request& request);
awaitable<Reply> SetStatus(const RouteServices& s, std::optional<StatusArgs> status, const Request& request);
awaitable<Reply> ShowClock();
awaitable<Reply> SetClock(std::optional<ClockArgs> clock, const Request& request);

} // namespace

void Register(Router& router, const RouteServices& s) {
    router.Add(Get<NoArgs>(kHome, {}, [&s](NoArgs, const Request& r) { return Home(s, r); }).HtmlErrors());
    router.Add(
        Post<StatusArgs>(
            kStatus,
            {Bind(&StatusArgs::type, ParamRule::Choice("type", {"maintenance", "slow_system", "default"})),
             Bind(&StatusArgs::title, ParamRule::Text("title", 200)),
             Bind(&StatusArgs::text, ParamRule::Text("text", 2000))},
            [&s](StatusArgs a, const Request& r) { return SetStatus(s, std::move(a), r); })
            .TakesBody(kBodyCap)
            .HtmlErrors());
    router.Add(Post<NoArgs>(kStatusClear, {},
                            [&s](NoArgs, const Request& r) { return SetStatus(s, std::nullopt, r); })
                   .TakesBody(kBodyCap)
                   .HtmlErrors());
    router.Add(Get<NoArgs>(kClock, {}, [](NoArgs, const Request&) { return ShowClock(); }));
    router.Add(Post<ClockArgs>(kClock, {Bind(&ClockArgs::time, ParamRule::Text("time", 32))},
                               [](ClockArgs a, const Request& r) { return SetClock(std::move(a), r); })
                   .TakesBody(kBodyCap));
    router.Add(Post<NoArgs>(kClockClear, {}, [](NoArgs, const Request& r) {
                   return SetClock(std::nullopt, r);
               }).TakesBody(kBodyCap));
}

namespace {

const HtmlTemplate kHomePage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>tovaro-server: operator</title></head>
<body>
<h1>Ledger</h1>
<p>{{devices}} devices, {{entries}} entries, balance {{balance}} (credited {{credited}}, debited {{debited}}),
pending debits {{pendingDebits}}, pending credits {{pendingCredits}}.</p>
<h1>System status</h1>
<p>{{status}}</p>
<form method="post" action="/operator/status">
<select name="type"><option>maintenance</option><option>slow_system</option><option>default</option></select>
<input name="title" placeholder="title"> <input name="text" placeholder="text"> <button>Show</button>
</form>
<form method="post" action="/operator/status/clear"><button>Stop showing</button></form>
<h1>Clock</h1>
<p>{{clock}}</p>
</body></html>
)");
const HtmlTemplate kStatusLine("{{type}}: <b>{{title}}</b> {{text}}");

// The pages are for the operator's own browser: nothing loads from elsewhere, no frame may hold them, and no
// copy stays in a cache.
Reply Page(int status, const SafeHtml& page) {
    Reply reply = Reply::Html(status, page.Text());
    reply.SetHeader("Content-Security-Policy",
                    "default-src 'none'; form-action 'self'; frame-ancestors 'none'");
    reply.SetHeader("Cache-Control", "no-store");
    return reply;
}

// A form posted from a page of another site carries that site's Origin: refused, whatever the form holds.
bool CrossSite(const Request& request) {
    auto origin = request.Header("Origin");
    if (!origin)
        return false;
    auto host = request.Header("Host");
    return !host || *origin != "http://" + std::string(*host);
}

awaitable<Reply> Home(const RouteServices& s, const Request&) {
    auto [stats, status] = s.store.Read([](SqlConnection& conn) {
        return std::pair{Ledger::Stats(conn), Ledger::SystemStatus(conn)};
    });
    HtmlValue statusLine = std::string("none shown");
    if (status.active)
        statusLine =
            kStatusLine.Render({{"type", status.type}, {"title", status.title}, {"text", status.text}});
    const int64_t now = Clock::NowMs();
    std::string clock = Clock::FormatTime(now) + (Clock::IsSet() ? " (set for tests)" : "");
    co_return Page(200, kHomePage.Render({{"devices", std::to_string(stats.devices)},
                                          {"entries", std::to_string(stats.entries)},
                                          {"balance", std::to_string(stats.totalBalance)},
                                          {"credited", std::to_string(stats.credited)},
                                          {"debited", std::to_string(stats.debited)},
                                          {"pendingDebits", std::to_string(stats.pendingDebits)},
                                          {"pendingCredits", std::to_string(stats.pendingCredits)},
                                          {"status", statusLine},
                                          {"clock", clock}}));
}

awaitable<Reply> SetStatus(const RouteServices& s, std::optional<StatusArgs> status, const Request& request) {
    if (CrossSite(request))
        co_return Router::ErrorReply(ReplyKind::Html, 403, "a form from another site is refused");
    SystemStatusRecord record;
    if (status)
        record = {true, status->type, status->title, status->text};
    GroupCommitter::Job job = [record](SqlConnection& conn) { Ledger::SetSystemStatus(conn, record); };
    auto commit = RouteParts::Commit(s, "", std::move(job));
    std::string error = co_await std::move(commit);
    if (!error.empty()) {
        RouteParts::StorageFailure(kStatus, error);
        co_return Router::ErrorReply(ReplyKind::Html, 503, "storage unavailable, nothing was stored");
    }
    // After a post, the browser goes back to the page rather than holding a form it could send again.
    Reply reply = Reply::Html(303, "");
    reply.SetHeader("Location", kHome);
    co_return reply;
}

json ClockJson() {
    const int64_t now = Clock::NowMs();
    return json{{"success", true},
                {"now", Clock::FormatTime(now)},
                {"now_ms", now},
                {"set", Clock::IsSet()},
                {"settable", Clock::SettingAllowed()}};
}

awaitable<Reply> ShowClock() {
    co_return Reply::Ok(ClockJson());
}

awaitable<Reply> SetClock(std::optional<ClockArgs> clock, const Request& request) {
    if (CrossSite(request))
        co_return Reply::Error(403, "a form from another site is refused");
    std::string error;
    if (clock) {
        std::optional<int64_t> ms = Clock::ParseTime(clock->time);
        if (!ms)
            co_return Reply::Error(
                400, "parameter 'time' is not a time written 2026-03-01T12:00:00Z or milliseconds");
        error = Clock::Set(*ms);
    } else {
        error = Clock::Clear();
    }
    if (!error.empty())
        co_return Reply::Error(403, error);
    co_return Reply::Ok(ClockJson());
}

} // namespace

} // namespace Server::OperatorRoutes
