/*
 * Serves the operator's sign-in, a home page with totals and status, and the changes to the system
 * status and the clock. Signing in yields a session whose cookie the browser sends back and whose
 * csrf value the home page puts into its forms; the changes present both to the gate before they
 * touch anything. Status changes go through the committer and end in a redirect to the home page,
 * which reads the stored state afresh. Setting and clearing share one handler each, told apart by
 * an empty optional. The clock routes answer JSON, the others HTML.
 */
#include "server/routes/OperatorRoutes.h"

#include "server/clock/Clock.h"
#include "server/http/Html.h"
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/operator/OperatorPage.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

namespace Server::OperatorRoutes {

namespace {

using boost::asio::awaitable;
using nlohmann::json;

// The fields of the form that shows a status. The two routes that clear something take CsrfArgs
// instead, as they have no other input.
struct StatusArgs {
    std::string type;
    std::string title;
    std::string text;
    std::optional<std::string> csrf;
};

struct ClockArgs {
    std::string time;
    std::optional<std::string> csrf;
};

struct CsrfArgs {
    std::optional<std::string> csrf;
};

struct SignInArgs {
    std::string token;
};

// The session's CSRF token of a form; absent for a tool that sends the sign-in token in its header.
ParamRule Csrf() {
    // Optional, so a missing value is not refused by the parameter check: the handlers turn it
    // into an empty string and leave the decision to the gate, which also sees the request's
    // headers.
    return ParamRule::Text("csrf", 64, "0123456789abcdef").Optional().Personal();
}

awaitable<Reply> Home(const RouteServices& s, const OperatorGate& gate, const Request& request);
awaitable<Reply> SetStatus(const RouteServices& s, const OperatorGate& gate, std::optional<StatusArgs> status,
                           std::string csrf, const Request& request);
awaitable<Reply> ShowClock(const OperatorGate& gate, const Request& request);
awaitable<Reply> SetClock(const OperatorGate& gate, std::optional<ClockArgs> clock, std::string csrf,
                          const Request& request);
awaitable<Reply> SignInPage();
awaitable<Reply> SignIn(OperatorGate& gate, SignInArgs a, const Request& request);
awaitable<Reply> SignOut(OperatorGate& gate, CsrfArgs a, const Request& request);

} // namespace

void Register(Router& router, const RouteServices& s, OperatorGate& gate) {
    // The handlers copy this pointer and refer to the services, so both the gate and the services
    // must outlive the router.
    OperatorGate* g = &gate;
    router.Add(Get<NoArgs>(OperatorPage::kSignIn, {}, [](NoArgs, const Request&) {
                   return SignInPage();
               }).HtmlErrors());
    router.Add(Post<SignInArgs>(OperatorPage::kSignIn,
                                {Bind(&SignInArgs::token, ParamRule::Text("token", 128).Personal())},
                                [g](SignInArgs a, const Request& r) { return SignIn(*g, std::move(a), r); })
                   .TakesBody(kBodyCap)
                   .HtmlErrors());
    router.Add(Post<CsrfArgs>(OperatorPage::kSignOut, {Bind(&CsrfArgs::csrf, Csrf())},
                              [g](CsrfArgs a, const Request& r) { return SignOut(*g, std::move(a), r); })
                   .TakesBody(kBodyCap)
                   .HtmlErrors());
    router.Add(
        Get<NoArgs>(kHome, {}, [&s, g](NoArgs, const Request& r) { return Home(s, *g, r); }).HtmlErrors());
    // The three choices are also the options of the home page's form, so a new type has to be
    // added in both places; a value outside the list does not reach the handler.
    router.Add(
        Post<StatusArgs>(
            kStatus,
            {Bind(&StatusArgs::type, ParamRule::Choice("type", {"maintenance", "slow_system", "default"})),
             Bind(&StatusArgs::title, ParamRule::Text("title", 200)),
             Bind(&StatusArgs::text, ParamRule::Text("text", 2000)), Bind(&StatusArgs::csrf, Csrf())},
            [&s, g](StatusArgs a, const Request& r) {
                // Copied out before the move: the order in which a call's arguments are evaluated
                // is not fixed, so reading a.csrf next to std::move(a) could find it already
                // emptied.
                std::string csrf = a.csrf.value_or("");
                return SetStatus(s, *g, std::move(a), csrf, r);
            })
            .TakesBody(kBodyCap)
            .HtmlErrors());
    router.Add(Post<CsrfArgs>(kStatusClear, {Bind(&CsrfArgs::csrf, Csrf())},
                              [&s, g](CsrfArgs a, const Request& r) {
                                  // No status means clear. Nothing is moved from here, so the csrf
                                  // value can be read inside the call.
                                  return SetStatus(s, *g, std::nullopt, a.csrf.value_or(""), r);
                              })
                   .TakesBody(kBodyCap)
                   .HtmlErrors());
    // The clock routes go without HtmlErrors because their handlers answer JSON on success and on
    // refusal alike, for tools as well as for a browser.
    router.Add(Get<NoArgs>(kClock, {}, [g](NoArgs, const Request& r) { return ShowClock(*g, r); }));
    router.Add(
        Post<ClockArgs>(kClock,
                        {Bind(&ClockArgs::time, ParamRule::Text("time", 32)), Bind(&ClockArgs::csrf, Csrf())},
                        [g](ClockArgs a, const Request& r) {
                            std::string csrf = a.csrf.value_or("");
                            return SetClock(*g, std::move(a), csrf, r);
                        })
            .TakesBody(kBodyCap));
    router.Add(
        Post<CsrfArgs>(kClockClear, {Bind(&CsrfArgs::csrf, Csrf())}, [g](CsrfArgs a, const Request& r) {
            return SetClock(*g, std::nullopt, a.csrf.value_or(""), r);
        }).TakesBody(kBodyCap));
}

namespace {

// The form actions and field names are written out here and must match kStatus, kStatusClear and
// the names bound in Register. Both forms carry the session's csrf value in a hidden field;
// without it a browser's post arrives with an empty one.
const HtmlTemplate kHomePage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>tovaro-server: operator</title></head>
<body>
{{signOut}}
<h1>Ledger</h1>
<p>{{devices}} devices, {{entries}} entries, balance {{balance}} (credited {{credited}}, debited {{debited}}),
pending debits {{pendingDebits}}, pending credits {{pendingCredits}}.</p>
<h1>System status</h1>
<p>{{status}}</p>
<form method="post" action="/operator/status">
<select name="type"><option>maintenance</option><option>slow_system</option><option>default</option></select>
<input name="title" placeholder="title"> <input name="text" placeholder="text"> <button>Show</button>
<input type="hidden" name="csrf" value="{{csrf}}">
</form>
<form method="post" action="/operator/status/clear"><input type="hidden" name="csrf" value="{{csrf}}"><button>Stop showing</button></form>
<h1>Clock</h1>
<p>{{clock}}</p>
</body></html>
)");
const HtmlTemplate kStatusLine("{{type}}: <b>{{title}}</b> {{text}}");
const HtmlTemplate kSignInPage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>tovaro-server: operator sign-in</title></head>
<body>
<h1>Sign in</h1>
<p>The token is in the file the server named when it started (readable by its owner only).</p>
<form method="post" action="/operator/signin">
<input name="token" type="password" autocomplete="off" placeholder="token"> <button id="signin">Sign in</button>
</form>
</body></html>
)");

awaitable<Reply> SignInPage() {
    co_return OperatorPage::Html(200, kSignInPage.Render({}));
}

awaitable<Reply> SignIn(OperatorGate& gate, SignInArgs a, const Request& request) {
    // Checked before the token is tried, so a form on another site cannot open a session in this
    // browser, even with a token that is right.
    if (OperatorGate::CrossSite(request))
        co_return OperatorPage::Refused(OperatorGate::Verdict::Forbidden, "a sign-in from another site");
    // Empty when the gate does not take the token. Otherwise the session travels to the browser in
    // the cookie set on the redirect, and the home page finds it there on the next request.
    auto session = gate.SignIn(a.token);
    if (!session)
        co_return OperatorPage::Refused(OperatorGate::Verdict::Forbidden, "that token");
    Reply reply = OperatorPage::SeeOther(kHome);
    reply.AddHeader("Set-Cookie", OperatorGate::Cookie(*session));
    co_return reply;
}

awaitable<Reply> SignOut(OperatorGate& gate, CsrfArgs a, const Request& request) {
    // The check comes before the session is ended, so a refused request leaves the operator signed
    // in.
    if (auto verdict = gate.ForChange(request, a.csrf.value_or(""));
        verdict != OperatorGate::Verdict::Allowed)
        co_return OperatorPage::Refused(verdict, "signing out");
    // The session is ended at the gate as well as in the browser: clearing the cookie alone would
    // leave a copy of it usable.
    gate.SignOut(request);
    Reply reply = OperatorPage::SeeOther(OperatorPage::kSignIn);
    reply.AddHeader("Set-Cookie", OperatorGate::ClearedCookie());
    co_return reply;
}

awaitable<Reply> Home(const RouteServices& s, const OperatorGate& gate, const Request& request) {
    // Asks for the session itself and not just a verdict, because its csrf value has to be written
    // into the sign-out form and the two status forms.
    auto session = gate.SessionOf(request);
    if (!session)
        co_return OperatorPage::Refused(OperatorGate::Verdict::SignInFirst, "the page");
    auto [stats, status] = s.store.Read([](SqlConnection& conn) {
        return std::pair{Ledger::Stats(conn), Ledger::SystemStatus(conn)};
    });
    // An HtmlValue takes a plain string or a rendered template, so both cases fill the same place
    // in the page.
    HtmlValue statusLine = std::string("none shown");
    if (status.active)
        statusLine =
            kStatusLine.Render({{"type", status.type}, {"title", status.title}, {"text", status.text}});
    const int64_t now = Clock::NowMs();
    std::string clock = Clock::FormatTime(now) + (Clock::IsSet() ? " (set for tests)" : "");
    co_return OperatorPage::Html(200,
                                 kHomePage.Render({{"signOut", OperatorPage::SignOutForm(session->csrf)},
                                                   {"csrf", session->csrf},
                                                   {"devices", std::to_string(stats.devices)},
                                                   {"entries", std::to_string(stats.entries)},
                                                   {"balance", std::to_string(stats.totalBalance)},
                                                   {"credited", std::to_string(stats.credited)},
                                                   {"debited", std::to_string(stats.debited)},
                                                   {"pendingDebits", std::to_string(stats.pendingDebits)},
                                                   {"pendingCredits", std::to_string(stats.pendingCredits)},
                                                   {"status", statusLine},
                                                   {"clock", clock}}));
}

// Serves both status routes: with a status it stores an active record of the three fields, without
// one it stores the record as default-constructed.
awaitable<Reply> SetStatus(const RouteServices& s, const OperatorGate& gate, std::optional<StatusArgs> status,
                           std::string csrf, const Request& request) {
    if (auto verdict = gate.ForChange(request, csrf); verdict != OperatorGate::Verdict::Allowed)
        co_return OperatorPage::Refused(OperatorGate::Verdict::Forbidden, "changing the system status");
    SystemStatusRecord record;
    if (status)
        record = {true, status->type, status->title, status->text};
    // The job runs later on the committer's connection, so it captures its own copy of the record
    // and depends on nothing in this coroutine's frame.
    GroupCommitter::Job job = [record](SqlConnection& conn) { Ledger::SetSystemStatus(conn, record); };
    auto commit = RouteParts::Commit(s, "", std::move(job));
    // Resumes once the commit has an outcome; an empty string means it was stored. Redirecting
    // only then lets the home page show the new status.
    std::string error = co_await std::move(commit);
    if (!error.empty()) {
        // The reply this returns is dropped, since a browser that posted the form should get the
        // HTML error page built next.
        RouteParts::StorageFailure(kStatus, error);
        co_return Router::ErrorReply(ReplyKind::Html, 503, "storage unavailable, nothing was stored");
    }
    co_return OperatorPage::SeeOther(kHome);
}

json ClockJson() {
    // Read once, so that now and now_ms describe the same instant; two readings could fall on
    // different sides of a second.
    const int64_t now = Clock::NowMs();
    return json{{"success", true},
                {"now", Clock::FormatTime(now)},
                {"now_ms", now},
                {"set", Clock::IsSet()},
                {"settable", Clock::SettingAllowed()}};
}

awaitable<Reply> ShowClock(const OperatorGate& gate, const Request& request) {
    // Only reads, so it asks for the page check, which takes no csrf value, where SetClock asks
    // for the stricter change check.
    if (gate.ForPage(request) != OperatorGate::Verdict::Allowed)
        co_return Reply::Error(401, "sign in first, or send the operator token as a Bearer authorization");
    co_return Reply::Ok(ClockJson());
}

awaitable<Reply> SetClock(const OperatorGate& gate, std::optional<ClockArgs> clock, std::string csrf,
                          const Request& request) {
    if (gate.ForChange(request, csrf) != OperatorGate::Verdict::Allowed)
        co_return Reply::Error(403,
                               "refused: sign in and use the page's form, or send the operator token as a "
                               "Bearer authorization (from another site never)");
    std::string error;
    if (clock) {
        // Text that does not parse is the caller's mistake and gives 400 with the clock untouched.
        // A time that parses but that the clock will not take comes back as an error text and
        // gives 403 below.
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
    // Built after the change, so the reply shows the clock as it now stands and the caller needs
    // no second request.
    co_return Reply::Ok(ClockJson());
}

} // namespace

} // namespace Server::OperatorRoutes
