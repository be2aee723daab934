/*
 * Turns offer and advert requests into calls on the adnet modules and shapes the results into JSON
 * or HTML replies. Register binds query and path values to small argument structs and hands each
 * to a coroutine. Coroutines that change data give a job to RouteParts::Commit, wait for it and
 * then read its result from a shared object; plain queries call store.Read directly. Callbacks
 * that arrive as requests go through RunCallback, while RewardedComplete and OfferComplete build
 * the same kind of callback themselves and pass it to the same accepting function inside their own
 * job.
 */
#include "server/routes/AdRoutes.h"

#include "common/EndpointIds.h"
#include "common/ServicePaths.h"
#include "server/adnet/AdGateWall.h"
#include "server/adnet/AdNetwork.h"
#include "server/adnet/OfferCampaigns.h"
#include "server/adnet/OfferPostbacks.h"
#include "server/adnet/RewardCallbacks.h"
#include "server/clock/Clock.h"
#include "server/http/Html.h"
#include "server/ledger/EntryRules.h"
#include "server/log/Log.h"
#include "server/store/Store.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace Server::AdRoutes {

namespace {

namespace Ids = Common::EndpointIds;
namespace Paths = Common::ServicePaths;
using boost::asio::awaitable;
using nlohmann::json;
using RouteParts::Device;

using Fields = std::map<std::string, std::string>;

// This path and the three after it serve twice: as the registered route and as the name handed to
// StorageFailure when the write fails.
const std::string kAd = std::string(Paths::kAdNetwork) + "/ad";
const std::string kImpression = std::string(Paths::kAdNetwork) + "/impression";
const std::string kClick = std::string(Paths::kAdNetwork) + "/click";
const std::string kRewarded = std::string(Paths::kAdNetwork) + "/rewarded/complete";
// Must stay above kOfferPage and kOfferComplete, which are built from it: objects in one source
// file are initialised in the order they are defined.
const std::string kWall = std::string(Paths::kAdGateWall) + "/{wall}/{user}";
const std::string kOfferPage = kWall + "/offer/{offer}";
const std::string kOfferComplete = kOfferPage + "/complete";
const std::string kConversions =
    std::string(Paths::kAdGateWall) + "/apiv1/vc/{wall}/users/{user}/get_latest_conversions";

// Limit given to TakesBody for the one POST route. The offer page's form holds just a button
// without a name, so an ordinary submission carries no fields.
constexpr size_t kFormCap = 4096;
// Both letter cases are listed, so a signature passes the parameter check whichever case its
// sender writes.
const std::string kHex = "0123456789abcdefABCDEF";

struct DeviceArgs {
    std::string device;
};
struct OpeningArgs {
    std::string device;
    int64_t campaign = 0, points = 0;
};
struct AdArgs {
    std::string unit, format, device;
};
struct AdIdArgs {
    std::string adId;
};
// The timestamp stays text here and in the two callback structs below: Accept gets the value as it
// was bound, not a number parsed and printed again.
struct RewardArgs {
    std::string rewardId, device, unit, ts, sig;
};
struct OfferPostbackArgs {
    std::string campaign, device, txId, ts, sig;
};
struct AdGatePostbackArgs {
    std::string txId, userId, offerId, points, ts, sig;
};
// Shared by the wall pages and the conversion query. The wall and user come from the path, the
// sub-ids from the query.
struct WallArgs {
    std::string wall, user;
    // Remains 0 on routes registered without an offer segment; a bound offer starts at 1, so 0
    // never stands for a requested one.
    int64_t offer = 0;
    std::optional<std::string> s2, s3, s4, s5;
    // Position i holds the parameter named s(i + 2), so s2 is at 0 and s5 at 3. An absent id
    // becomes an empty string, which SubIdQuery leaves out and ConversionQuery treats as no
    // condition.
    std::array<std::string, 4> SubIds() const {
        return {s2.value_or(""), s3.value_or(""), s4.value_or(""), s5.value_or("")};
    }
};

// Shortens the rule for a text parameter; unless a caller passes its own set, as the signatures do
// with kHex, the identifier characters apply.
ParamRule Text(const char* name, size_t length, std::string_view chars = kIdentifierChars) {
    return ParamRule::Text(name, length, std::string(chars));
}

// Builds the bindings for every route that takes WallArgs. The flag must agree with the path: pass
// true just where the path contains an offer segment.
std::vector<Field<WallArgs>> WallFields(bool withOffer) {
    std::vector<Field<WallArgs>> fields{Bind(&WallArgs::wall, Text("wall", 64)),
                                        Bind(&WallArgs::user, Text("user", 128).Personal())};
    if (withOffer)
        fields.push_back(Bind(&WallArgs::offer, ParamRule::Integer("offer", 1, INT32_MAX)));
    fields.push_back(Bind(&WallArgs::s2, Text("s2", 64).Optional()));
    fields.push_back(Bind(&WallArgs::s3, Text("s3", 64).Optional()));
    fields.push_back(Bind(&WallArgs::s4, Text("s4", 64).Optional()));
    fields.push_back(Bind(&WallArgs::s5, Text("s5", 64).Optional()));
    return fields;
}

json CampaignJson(const OfferCampaigns::Campaign& c) {
    return {{"id", c.id},     {"title", c.title},   {"description", c.description}, {"path_img", c.pathImg},
            {"link", c.link}, {"points", c.points}, {"postback", c.postback}};
}

// Shared ending for callbacks that were stored without a storage error. A refusal is logged under
// the route's path and answered with the status the outcome carries; otherwise the reply tells
// whether this was a repeat and how much was booked.
Reply CallbackReply(const std::string& path, const CallbackOutcome& outcome) {
    if (!outcome.Success()) {
        Log::Warning(path + " refused: " + outcome.error);
        return Reply::Error(outcome.status, outcome.error);
    }
    return Reply::Ok(json{{"success", true},
                          {"repeat", outcome.kind == CallbackOutcome::Kind::Repeat},
                          {"booked", outcome.booked}});
}

// Runs a callback's check and booking in the device's turn; the refusal or the outcome.
awaitable<Reply> RunCallback(const RouteServices& s, std::string path, std::string device,
                             std::function<CallbackOutcome(SqlConnection&)> accept) {
    // The job and this coroutine both hold the outcome, so the job can fill it in elsewhere and
    // the coroutine can read it after resuming.
    auto outcome = std::make_shared<CallbackOutcome>();
    auto commit = RouteParts::Commit(s, std::move(device),
                                     [outcome, accept](SqlConnection& conn) { *outcome = accept(conn); });
    std::string error = co_await std::move(commit);
    // Checked before the outcome is looked at: after a failed commit, whatever the job put there
    // does not describe stored data.
    if (!error.empty())
        co_return RouteParts::StorageFailure(path, error);
    co_return CallbackReply(path, *outcome);
}

// The pages keep to the subset the game's web panel lays out: headings, paragraphs, images, links, forms
// with one button. Nothing loads from elsewhere and no script runs.
const HtmlTemplate kWallPage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>AdGate offers</title></head><body>
<h1>Earn points with offers</h1>
<p>Choose an offer, complete it and the points reach your balance.</p>
{{offers}}
<p><a href="tovaro://closeadgate">Close the offers</a></p>
</body></html>
)");
// WallPage renders this once per offer and joins the pieces into the offers slot of kWallPage.
const HtmlTemplate kWallOffer(R"(<h2>{{title}}</h2>
<p>{{description}}</p>
<p>+{{points}} points</p>
<p><a href="{{href}}">See the offer</a></p>
)");
const HtmlTemplate kOfferPageTemplate(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>{{title}}</title></head><body>
<h1>{{title}}</h1>
<p>{{description}}</p>
<p>Reward: +{{points}} points</p>
<form method="post" action="{{action}}"><button type="submit">Complete the offer</button></form>
<p><a href="{{back}}">Back to the offers</a></p>
</body></html>
)");
// Used whether or not the points were credited; the message is the part that differs.
const HtmlTemplate kDonePage(R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Offer completed</title></head><body>
<h1>Offer completed</h1>
<p>{{message}}</p>
<p><a href="{{back}}">Back to the offers</a></p>
</body></html>
)");

// Wraps the wall's successful pages, so that they share one set of headers.
Reply Page(int status, const SafeHtml& page) {
    Reply reply = Reply::Html(status, page.Text());
    // Scripts, styles and frames fall under default-src and are blocked, inline ones included.
    // form-action has to be named because default-src does not cover it; 'self' still lets the
    // offer form post back to this server.
    reply.SetHeader("Content-Security-Policy", "default-src 'none'; img-src 'self'; form-action 'self'");
    // The pages carry a user's identifier and the result of a completion, so no cache may keep
    // them.
    reply.SetHeader("Cache-Control", "no-store");
    return reply;
}

// Rebuilds the sub-ids as a query string so they survive each link and form on the wall; without
// it a conversion would lose the ids the wall was opened with. With s2 = a and s4 = b the result
// is ?s2=a&s4=b; with none set it is empty.
std::string SubIdQuery(const WallArgs& a) {
    std::string query;
    const auto ids = a.SubIds();
    for (size_t i = 0; i < ids.size(); ++i)
        if (!ids[i].empty())
            query += (query.empty() ? "?" : "&") + std::string("s") + std::to_string(i + 2) + "=" + ids[i];
    return query;
}

// Gives the path without a query. Callers add further segments first and SubIdQuery last.
std::string WallPath(const WallArgs& a) {
    return std::string(Paths::kAdGateWall) + "/" + a.wall + "/" + a.user;
}

// Read hands its result back directly, so its lambda may refer to the arguments, whereas the jobs
// given to Commit copy what they need.
awaitable<Reply> OfferList(const RouteServices& s, DeviceArgs a) {
    try {
        auto listed =
            s.store.Read([&](SqlConnection& conn) { return OfferCampaigns::ListedFor(conn, a.device); });
        // Made an array explicitly because a default json value is null: an empty list must go out
        // as [] and not as null.
        json campaigns = json::array();
        for (const auto& c : listed)
            campaigns.push_back(CampaignJson(c));
        // An empty list is still a 200 reply, but with success false.
        co_return Reply::Ok(json{{"success", !listed.empty()}, {"campaigns", campaigns}});
    } catch (const SqlError& e) {
        co_return RouteParts::StorageFailure(Ids::kOfferWall.path, e.what());
    }
}

// Records that the device opened a campaign. A campaign that RecordOpening turns down is no HTTP
// error: the reply is 200 with success false, and a warning is logged.
awaitable<Reply> Opening(const RouteServices& s, OpeningArgs a) {
    auto recorded = std::make_shared<bool>(false);
    // The points in the report are the game's copy of the list; the server keeps its own.
    auto commit = RouteParts::Commit(s, a.device, [a, recorded](SqlConnection& conn) {
        *recorded = OfferCampaigns::RecordOpening(conn, a.device, a.campaign);
    });
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(Ids::kOfferNoPostback.path, error);
    if (!*recorded)
        Log::Warning(std::string(Ids::kOfferNoPostback.path) + ": campaign " + std::to_string(a.campaign) +
                     " is no listed campaign without postback for the device");
    co_return Reply::Ok(json{{"success", *recorded}});
}

// Maps the network's three outcomes: Fail becomes a 503, NoFill a 200 with fill false, and the
// rest a 200 with the advert's id. The delay is only reported in the reply; this handler does not
// wait for it.
awaitable<Reply> AdRequest(const RouteServices& s, AdArgs a) {
    // Refused before the commit, so an unknown format never reaches AdNetwork::Request.
    if (!AdNetwork::IsFormat(a.format))
        co_return Reply::Error(400, "format is banner, interstitial, rewarded or appopen");
    auto answer = std::make_shared<AdNetwork::Answer>();
    auto commit = RouteParts::Commit(s, {}, [a, answer](SqlConnection& conn) {
        *answer = AdNetwork::Request(conn, a.unit, a.format, a.device);
    });
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(kAd, error);
    if (answer->outcome == AdNetwork::Outcome::Fail)
        co_return Reply::Json(
            503, json{{"fill", false}, {"error", "network error"}, {"delay_ms", answer->delayMs}});
    if (answer->outcome == AdNetwork::Outcome::NoFill)
        co_return Reply::Ok(json{{"fill", false}, {"error", "no fill"}, {"delay_ms", answer->delayMs}});
    co_return Reply::Ok(json{
        {"fill", true}, {"ad_id", answer->adId}, {"format", answer->format}, {"delay_ms", answer->delayMs}});
}

// Common handler for impressions and clicks, which differ just in the function passed as record.
// That function returns an empty text when the event was recorded and otherwise the reason for
// refusing it.
awaitable<Reply> AdEvent(const RouteServices& s, std::string path, AdIdArgs a,
                         std::string (*record)(SqlConnection&, const std::string&)) {
    auto refusal = std::make_shared<std::string>();
    auto commit = RouteParts::Commit(
        s, {}, [a, refusal, record](SqlConnection& conn) { *refusal = record(conn, a.adId); });
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(path, error);
    // The commit went through but the event was refused, hence a 409 with the reason instead of a
    // storage failure.
    if (!refusal->empty())
        co_return Reply::Error(409, *refusal);
    co_return Reply::Ok(json{{"success", true}});
}

// The network's side of a completed rewarded view: it marks the view and confirms it to the maker's server
// by the signed callback, as the real network does from its own servers.
awaitable<Reply> RewardedComplete(const RouteServices& s, const PostbackKeys& keys, AdIdArgs a) {
    auto outcome = std::make_shared<CallbackOutcome>();
    // The key is copied into the job, which therefore does not depend on the caller's PostbackKeys
    // while it waits its turn.
    auto commit = RouteParts::Commit(s, {}, [a, outcome, key = keys.adnet](SqlConnection& conn) {
        // Must come first: it marks the view as finished, and when it returns false the job ends
        // here, so no callback is built and nothing is booked.
        if (!AdNetwork::Complete(conn, a.adId)) {
            *outcome = CallbackOutcome::Refuse(409, "advert " + a.adId +
                                                        " is no shown rewarded advert left to finish");
            return;
        }
        // Dereferenced below without a check, which relies on Complete having just accepted the
        // same id on this connection.
        auto ad = AdNetwork::Ad(conn, a.adId);
        // One clock reading both stamps the callback and serves as the time it is checked against,
        // so the two cannot drift apart.
        const int64_t now = Clock::NowMs();
        *outcome = RewardCallbacks::Accept(
            conn, key, RewardCallbacks::For(key, ad->adId, ad->device, ad->unit, now), now);
    });
    std::string error = co_await std::move(commit);
    if (!error.empty())
        co_return RouteParts::StorageFailure(kRewarded, error);
    co_return CallbackReply(kRewarded, *outcome);
}

// Each link repeats the wall, user and sub-ids, since no session keeps them between pages. For
// wall w1, user u1, offer 7 and s2 = a, the link ends in /w1/u1/offer/7?s2=a.
awaitable<Reply> WallPage(const RouteServices& s, WallArgs a) {
    auto offers = s.store.Read([](SqlConnection& conn) { return AdGateWall::Offers(conn); });
    std::vector<SafeHtml> items;
    for (const auto& o : offers)
        items.push_back(kWallOffer.Render(
            {{"title", o.title},
             {"description", o.description},
             {"points", std::to_string(o.points)},
             {"href", WallPath(a) + "/offer/" + std::to_string(o.offerId) + SubIdQuery(a)}}));
    co_return Page(200, kWallPage.Render({{"offers", SafeHtml::Join(items)}}));
}

// Only shows the offer. The conversion happens when the form posts to the complete path, so
// opening or reloading this page stores nothing.
awaitable<Reply> OfferPage(const RouteServices& s, WallArgs a) {
    auto offer = s.store.Read([&](SqlConnection& conn) { return AdGateWall::FindOffer(conn, a.offer); });
    if (!offer)
        co_return Router::ErrorReply(ReplyKind::Html, 404, "Not Found");
    const std::string self = WallPath(a) + "/offer/" + std::to_string(offer->offerId);
    co_return Page(200, kOfferPageTemplate.Render({{"title", offer->title},
                                                   {"description", offer->description},
                                                   {"points", std::to_string(offer->points)},
                                                   {"action", self + "/complete" + SubIdQuery(a)},
                                                   {"back", WallPath(a) + SubIdQuery(a)}}));
}

// A completed offer is a conversion at AdGate, and AdGate's signed postback credits it at the maker's server.
awaitable<Reply> OfferComplete(const RouteServices& s, const PostbackKeys& keys, WallArgs a) {
    // Written by the job and read after the commit; its status and error text also decide which
    // page is shown.
    auto outcome = std::make_shared<CallbackOutcome>();
    // The job is committed under the user's id, just as RunCallback does for an AdGate postback.
    // The entry rules are captured by reference, so the services must outlive the job.
    auto commit =
        RouteParts::Commit(s, a.user, [a, outcome, &rules = s.rules, key = keys.adgate](SqlConnection& conn) {
            auto conversion = AdGateWall::Convert(conn, a.wall, a.user, a.offer, a.SubIds());
            // No conversion means there is nothing to send a postback for. The status and text set
            // here are matched again after the commit to choose the 404 page, so both places must
            // change together.
            if (!conversion) {
                *outcome = CallbackOutcome::Refuse(404, "Not Found");
                return;
            }
            // The same reading stamps the postback and checks it. Conversion and postback share
            // one job, and a refused postback is an ordinary return value, so the conversion
            // recorded above stays.
            const int64_t now = Clock::NowMs();
            *outcome = AdGateWall::AcceptPostback(conn, rules, key,
                                                  AdGateWall::PostbackFor(key, *conversion, now), now);
        });
    std::string error = co_await std::move(commit);
    // The reply StorageFailure returns is dropped because it is not the page wanted here: the
    // browser gets an HTML error with status 503.
    if (!error.empty()) {
        RouteParts::StorageFailure(kOfferComplete, error);
        co_return Router::ErrorReply(ReplyKind::Html, 503, "storage unavailable, nothing was stored");
    }
    std::string message;
    if (outcome->status == 404 && outcome->error == "Not Found")
        co_return Router::ErrorReply(ReplyKind::Html, 404, "Not Found");
    // A booking of 250 gives "+250 points were credited to your balance."
    if (outcome->Success())
        message = "+" + std::to_string(outcome->booked) + " points were credited to your balance.";
    else {
        // Reached when the conversion was recorded but its postback was refused. The user still
        // gets a 200 page, and the reason goes to the log alone.
        Log::Warning(kOfferComplete + ": the postback was refused: " + outcome->error);
        message = "The offer was recorded; its points could not be credited.";
    }
    co_return Page(200, kDonePage.Render({{"message", message}, {"back", WallPath(a) + SubIdQuery(a)}}));
}

// Lists one user's conversions on one wall, narrowed by any sub-ids in the query. No match gives
// an empty list and still counts as success.
awaitable<Reply> ConversionQuery(const RouteServices& s, WallArgs a) {
    auto conversions =
        s.store.Read([&](SqlConnection& conn) { return AdGateWall::Conversions(conn, a.wall, a.user); });
    const auto wanted = a.SubIds();
    json list = json::array();
    for (const auto& c : conversions) {
        bool matches = true;
        // Each sub-id given must be equal, and an empty one matches anything. A conversion stored
        // with s2 = a and s3 = b is listed for s2=a but not for s2=a&s3=c.
        for (size_t i = 0; i < wanted.size(); ++i)
            matches = matches && (wanted[i].empty() || wanted[i] == c.subIds[i]);
        if (!matches)
            continue;
        list.push_back({{"offer_id", c.offerId},
                        {"title", c.title},
                        {"points", c.points},
                        {"payout", c.payout},
                        {"s2", c.subIds[0]},
                        {"s3", c.subIds[1]},
                        {"s4", c.subIds[2]},
                        {"s5", c.subIds[3]},
                        {"tx_id", c.txId}});
    }
    co_return Reply::Ok(json{{"status", "success"},
                             {"success", true},
                             {"data", {{"tool_id", a.wall}, {"user_id", a.user}, {"conversions", list}}}});
}

} // namespace

// Handlers keep references to the services and keys, so both must outlive the router. Arguments
// are moved into the coroutines, which own them across every wait.
void Register(Router& router, const RouteServices& s, const PostbackKeys& keys) {
    router.Add(Get<DeviceArgs>(Ids::kOfferWall.path, {Bind(&DeviceArgs::device, Device())},
                               [&s](DeviceArgs a, const Request&) { return OfferList(s, std::move(a)); }));
    router.Add(
        Get<OpeningArgs>(Ids::kOfferNoPostback.path,
                         {Bind(&OpeningArgs::device, Device()),
                          Bind(&OpeningArgs::campaign, ParamRule::Integer("campaign_id", 1, INT32_MAX)),
                          Bind(&OpeningArgs::points, ParamRule::Integer("points", 0, INT32_MAX))},
                         [&s](OpeningArgs a, const Request&) { return Opening(s, std::move(a)); }));

    router.Add(Get<AdArgs>(kAd,
                           {Bind(&AdArgs::unit, Text("unit", 64)), Bind(&AdArgs::format, Text("format", 16)),
                            Bind(&AdArgs::device, Text("device", 128).Personal())},
                           [&s](AdArgs a, const Request&) { return AdRequest(s, std::move(a)); }));
    router.Add(Get<AdIdArgs>(kImpression, {Bind(&AdIdArgs::adId, Text("ad_id", 64))},
                             [&s](AdIdArgs a, const Request&) {
                                 return AdEvent(s, kImpression, std::move(a), AdNetwork::Impression);
                             }));
    router.Add(
        Get<AdIdArgs>(kClick, {Bind(&AdIdArgs::adId, Text("ad_id", 64))}, [&s](AdIdArgs a, const Request&) {
            return AdEvent(s, kClick, std::move(a), AdNetwork::Click);
        }));
    // Takes the keys, unlike the impression and click routes, because finishing a rewarded view
    // also builds a signed callback.
    router.Add(Get<AdIdArgs>(
        kRewarded, {Bind(&AdIdArgs::adId, Text("ad_id", 64))},
        [&s, &keys](AdIdArgs a, const Request&) { return RewardedComplete(s, keys, std::move(a)); }));

    router.Add(Get<RewardArgs>(
        Paths::kAdRewardCallback,
        {Bind(&RewardArgs::rewardId, Text("reward_id", 64)),
         Bind(&RewardArgs::device, Text("device", 128).Personal()), Bind(&RewardArgs::unit, Text("unit", 64)),
         Bind(&RewardArgs::ts, Text("ts", 12)), Bind(&RewardArgs::sig, Text("sig", 64, kHex))},
        [&s, &keys](RewardArgs a, const Request&) {
            // The map's keys repeat the query names bound above; Accept receives the values under
            // these names, so a renamed parameter has to change in both places.
            Fields f{{"reward_id", a.rewardId},
                     {"device", a.device},
                     {"unit", a.unit},
                     {"ts", a.ts},
                     {"sig", a.sig}};
            // The map and key are copied into the job. The time is read when the job runs, so any
            // wait for the writer counts towards the callback's age.
            return RunCallback(s, Paths::kAdRewardCallback, a.device,
                               [f, key = keys.adnet](SqlConnection& conn) {
                                   return RewardCallbacks::Accept(conn, key, f, Clock::NowMs());
                               });
        }));
    router.Add(Get<OfferPostbackArgs>(
        Paths::kOfferPostback,
        {Bind(&OfferPostbackArgs::campaign, Text("campaign_id", 12)),
         Bind(&OfferPostbackArgs::device, Text("device", 128).Personal()),
         Bind(&OfferPostbackArgs::txId, Text("tx_id", 64)), Bind(&OfferPostbackArgs::ts, Text("ts", 12)),
         Bind(&OfferPostbackArgs::sig, Text("sig", 64, kHex))},
        [&s, &keys](OfferPostbackArgs a, const Request&) {
            Fields f{{"campaign_id", a.campaign},
                     {"device", a.device},
                     {"tx_id", a.txId},
                     {"ts", a.ts},
                     {"sig", a.sig}};
            return RunCallback(s, Paths::kOfferPostback, a.device,
                               [f, &s, key = keys.offers](SqlConnection& conn) {
                                   return OfferPostbacks::Accept(conn, s.rules, key, f, Clock::NowMs());
                               });
        }));
    // Points and offer id are bound as text like the timestamp, leaving their interpretation to
    // AcceptPostback.
    router.Add(Get<AdGatePostbackArgs>(
        Paths::kAdGatePostback,
        {Bind(&AdGatePostbackArgs::txId, Text("tx_id", 64)),
         Bind(&AdGatePostbackArgs::userId, Text("user_id", 128).Personal()),
         Bind(&AdGatePostbackArgs::offerId, Text("offer_id", 12)),
         Bind(&AdGatePostbackArgs::points, Text("points", 12)), Bind(&AdGatePostbackArgs::ts, Text("ts", 12)),
         Bind(&AdGatePostbackArgs::sig, Text("sig", 64, kHex))},
        [&s, &keys](AdGatePostbackArgs a, const Request&) {
            Fields f{{"tx_id", a.txId},    {"user_id", a.userId}, {"offer_id", a.offerId},
                     {"points", a.points}, {"ts", a.ts},          {"sig", a.sig}};
            // The user id takes the device's place in RunCallback, matching the id OfferComplete
            // commits under.
            return RunCallback(s, Paths::kAdGatePostback, a.userId,
                               [f, &s, key = keys.adgate](SqlConnection& conn) {
                                   return AdGateWall::AcceptPostback(conn, s.rules, key, f, Clock::NowMs());
                               });
        }));

    router.Add(Get<WallArgs>(kConversions, WallFields(false),
                             [&s](WallArgs a, const Request&) { return ConversionQuery(s, std::move(a)); }));
    // This and the two page routes below ask for HTML errors because a person reads them; the
    // conversion query above answers in JSON.
    router.Add(Get<WallArgs>(kWall, WallFields(false), [&s](WallArgs a, const Request&) {
                   return WallPage(s, std::move(a));
               }).HtmlErrors());
    router.Add(Get<WallArgs>(kOfferPage, WallFields(true), [&s](WallArgs a, const Request&) {
                   return OfferPage(s, std::move(a));
               }).HtmlErrors());
    router.Add(Post<WallArgs>(
                   kOfferComplete, WallFields(true),
                   [&s, &keys](WallArgs a, const Request&) { return OfferComplete(s, keys, std::move(a)); })
                   .TakesBody(kFormCap)
                   .HtmlErrors());
}

} // namespace Server::AdRoutes
