/*
 * Serves the tournament, challenge and event day requests and a public standings page. Handlers
 * that change data put the work in a GroupCommitter job, wait for the commit and read the result
 * through a shared pointer; the others use store.Read and turn an SqlError into a storage failure
 * reply. Rules about tournaments and challenges stay in the events modules, and this code only
 * binds arguments, supplies the time and shapes the reply. The standings are built from the inside
 * out: rows into group tables, tables into the page.
 */
#include "server/routes/EventRoutes.h"

#include "common/EndpointIds.h"
#include "common/ServicePaths.h"
#include "server/clock/Clock.h"
#include "server/events/Challenges.h"
#include "server/events/EventCalendar.h"
#include "server/events/EventDays.h"
#include "server/events/TournamentStandings.h"
#include "server/events/Tournaments.h"
#include "server/http/Html.h"
#include "server/ledger/GroupCommitter.h"
#include "server/packs/PackDigest.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::EventRoutes {

namespace {

namespace Ids = Common::EndpointIds;
namespace Paths = Common::ServicePaths;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

struct DeviceArgs {
    std::string device;
};

struct AnswerArgs {
    std::string device;
    int64_t reference = 0;
    int64_t points = 0;
    int64_t answered = 0;
};

// The group is empty when the query leaves it out, and is passed on to TournamentStandings::Of in
// that form.
struct StandingsArgs {
    int64_t tournament = 0;
    std::optional<int64_t> group;
};

// Declared ahead so that Register can come first; the bodies sit in the later unnamed namespace,
// which is the same one within this source file.
awaitable<Reply> PreSubscribe(const RouteServices& s, DeviceArgs a);
awaitable<Reply> VerifyGroup(const RouteServices& s, DeviceArgs a);
awaitable<Reply> GetChallenge(const RouteServices& s, DeviceArgs a);
awaitable<Reply> SetAnswer(const RouteServices& s, AnswerArgs a);
awaitable<Reply> EventDay(const RouteServices& s);
awaitable<Reply> Standings(const RouteServices& s, StandingsArgs a);

} // namespace

// Handlers hold a reference to the services, which must therefore outlive the router. Number
// ranges are enforced by the bindings: ids start at 1, while points and answered may be 0.
void Register(Router& router, const RouteServices& s) {
    router.Add(Get<DeviceArgs>(Paths::kTournamentPreSubscription, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return PreSubscribe(s, std::move(a)); }));
    router.Add(Get<DeviceArgs>(Paths::kTournamentVerifyGroup, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return VerifyGroup(s, std::move(a)); }));
    router.Add(Get<DeviceArgs>(Ids::kGetChallenge.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return GetChallenge(s, std::move(a)); }));
    router.Add(
        Get<AnswerArgs>(Ids::kSetChallengeAnswer.path,
                        {Bind(&AnswerArgs::device, Device()),
                         Bind(&AnswerArgs::reference, ParamRule::Integer("reference_id", 1, INT32_MAX)),
                         Bind(&AnswerArgs::points, ParamRule::Integer("points", 0, INT32_MAX)),
                         Bind(&AnswerArgs::answered, ParamRule::Integer("answered", 0, INT32_MAX))},
                        [&s](AnswerArgs a, const Request&) { return SetAnswer(s, std::move(a)); }));
    router.Add(Get<NoArgs>(Ids::kEventDay.path, {}, [&s](NoArgs, const Request&) { return EventDay(s); }));
    // The one route here meant for a browser, so its errors are asked for as HTML.
    router.Add(Get<StandingsArgs>(
                   kStandingsPath,
                   {Bind(&StandingsArgs::tournament, ParamRule::Integer("id", 1, INT32_MAX)),
                    Bind(&StandingsArgs::group, ParamRule::Integer("group", 1, INT32_MAX).Optional())},
                   [&s](StandingsArgs a, const Request&) { return Standings(s, a); })
                   .HtmlErrors());
}

namespace {

// Runs as a committed job because it may store a subscription, unlike VerifyGroup, which only
// reads.
awaitable<Reply> PreSubscribe(const RouteServices& s, DeviceArgs a) {
    // NoneOpen is a starting value; the job overwrites it before the reply is made.
    auto status = std::make_shared<PreSubscription>(PreSubscription::NoneOpen);
    GroupCommitter::Job job = [device = a.device, status](SqlConnection& conn) {
        *status = Tournaments::PreSubscribe(conn, device, Clock::NowMs());
    };
    std::string error = co_await RouteParts::Commit(s, a.device, std::move(job));
    if (!error.empty())
        co_return RouteParts::StorageFailure(Paths::kTournamentPreSubscription, error);
    // The enum's number goes out on the wire, so renumbering or reordering PreSubscription changes
    // what callers receive. The same holds for GroupState below.
    co_return Reply::Ok(json{{"success", true}, {"status", static_cast<int64_t>(*status)}});
}

awaitable<Reply> VerifyGroup(const RouteServices& s, DeviceArgs a) {
    try {
        GroupState state = s.store.Read(
            [&a](SqlConnection& conn) { return Tournaments::VerifyGroup(conn, a.device, Clock::NowMs()); });
        co_return Reply::Ok(json{{"success", true}, {"status", static_cast<int64_t>(state)}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Paths::kTournamentVerifyGroup, e.what());
    }
}

awaitable<Reply> GetChallenge(const RouteServices& s, DeviceArgs a) {
    // Empty until the job fills it, and still empty when Serve has no challenge to give.
    auto served = std::make_shared<std::optional<ChallengeInfo>>();
    // Noting the serve is what later lets this device answer; the day is the event calendar's.
    GroupCommitter::Job job = [device = a.device, served](SqlConnection& conn) {
        // Read once, so that the calendar day and the serve time agree. Two readings around
        // midnight could pair one day's challenge with a time on the next.
        const int64_t now = Clock::NowMs();
        *served = Challenges::Serve(conn, device, EventCalendar::DayAt(now), now);
    };
    std::string error = co_await RouteParts::Commit(s, a.device, std::move(job));
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kGetChallenge.path, error);
    // Having no challenge is a normal answer: status 200 with success false.
    if (!*served)
        co_return Reply::Ok(json{{"success", false}});
    // The first star follows the shared pointer and the second the optional; the check above makes
    // the second valid. The reference holds because served lives until the coroutine ends.
    const ChallengeInfo& c = **served;
    co_return Reply::Ok(json{{"success", true},
                             {"reference_id", c.id},
                             {"title", c.terms.title},
                             {"description", c.terms.description},
                             {"points", c.terms.points},
                             {"url", c.terms.url}});
}

awaitable<Reply> SetAnswer(const RouteServices& s, AnswerArgs a) {
    auto result = std::make_shared<AnswerResult>();
    // The request is copied into the job, while the time is read when the job runs, so an answer
    // is judged at the moment it is processed.
    GroupCommitter::Job job = [request = AnswerRequest{a.device, a.reference, a.points, a.answered},
                               result](SqlConnection& conn) {
        *result = Challenges::Answer(conn, request, Clock::NowMs());
    };
    std::string error = co_await RouteParts::Commit(s, a.device, std::move(job));
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kSetChallengeAnswer.path, error);
    // Every outcome but Recorded becomes a 400 with the text Challenges gives; the commit itself
    // has succeeded by then.
    if (result->outcome != AnswerOutcome::Recorded)
        co_return Reply::Error(400, result->error);
    co_return Reply::Ok(json{{"success", true}});
}

// Takes no arguments: the day is the calendar's current one, so every caller gets the same answer
// at a given moment. The event's name is nested one level down, under date.
awaitable<Reply> EventDay(const RouteServices& s) {
    try {
        std::string event =
            s.store.Read([](SqlConnection& conn) { return EventDays::Of(conn, EventCalendar::Today()); });
        co_return Reply::Ok(json{{"success", true}, {"status", "ok"}, {"date", {{"sazonal_name", event}}}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kEventDay.path, e.what());
    }
}

// The groups slot takes either the joined tables or a plain sentence when there are none.
const HtmlTemplate kStandingsPage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>{{name}}: standings</title></head>
<body>
<h1>{{name}}</h1>
<p>Play until {{playsUntil}}. Places by levels won in the play window, then by who got there first.</p>
{{groups}}
</body></html>
)");
const HtmlTemplate kGroupTable(R"(<h2>Group {{number}}</h2>
<table><tr><th>Place</th><th>Player</th><th>Levels won</th><th>Last win</th></tr>
{{rows}}</table>
)");
const HtmlTemplate
    kStandingRow("<tr><td>{{place}}</td><td>{{player}}</td><td>{{levels}}</td><td>{{lastWin}}</td></tr>\n");

// A device identifier is all a request needs to act as that device: the public page names each player by a
// digest of it instead.
std::string PlayerLabel(const std::string& device) {
    return "player " + PackDigest::Sha256Hex(device).substr(0, 8);
}

// Shows one tournament's groups. An unknown tournament gives a 404 page, while a known one without
// groups still gives a normal page.
awaitable<Reply> Standings(const RouteServices& s, StandingsArgs a) {
    try {
        // Both queries run in one Read on the same connection. The standings are fetched even if
        // the tournament turns out not to exist; the check on info then discards them.
        auto [info, groups] = s.store.Read([&a](SqlConnection& conn) {
            return std::make_pair(Tournaments::Find(conn, a.tournament),
                                  TournamentStandings::Of(conn, a.tournament, a.group));
        });
        if (!info)
            co_return Reply::Html(
                404, HtmlTemplate::ErrorPage(404, "no tournament " + std::to_string(a.tournament)));
        std::vector<SafeHtml> tables;
        for (const GroupStandings& g : groups) {
            // Started afresh for each group, so that one group's rows do not run on into the next
            // table.
            std::vector<SafeHtml> rows;
            // Rows keep the order TournamentStandings gives; nothing is sorted here. A player
            // without a win has no last win time and is shown with a dash.
            for (const Standing& place : g.places)
                rows.push_back(kStandingRow.Render(
                    {{"place", std::to_string(place.place)},
                     {"player", PlayerLabel(place.device)},
                     {"levels", std::to_string(place.levels)},
                     {"lastWin", place.lastWinMs ? Clock::FormatTime(*place.lastWinMs) : std::string("-")}}));
            tables.push_back(
                kGroupTable.Render({{"number", std::to_string(g.group)}, {"rows", SafeHtml::Join(rows)}}));
        }
        // Both branches for the groups slot are wrapped in HtmlValue because a conditional
        // expression needs one common type, and a string and a SafeHtml are different ones.
        Reply reply =
            Reply::Html(200, kStandingsPage
                                 .Render({{"name", info->terms.name},
                                          {"playsUntil", Clock::FormatTime(info->terms.playsUntilMs)},
                                          {"groups", tables.empty() ? HtmlValue(std::string("No group yet."))
                                                                    : HtmlValue(SafeHtml::Join(tables))}})
                                 .Text());
        // The page needs no scripts, styles or images, so default-src blocks them all.
        // frame-ancestors is listed separately because default-src does not cover it; it keeps
        // other sites from embedding the page.
        reply.SetHeader("Content-Security-Policy", "default-src 'none'; frame-ancestors 'none'");
        co_return reply;
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(kStandingsPath, e.what());
    }
}

} // namespace

} // namespace Server::EventRoutes
