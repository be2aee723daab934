// `tovaro ctl server adnet|offers|adgate ...`: the ad network stand-in's units and report, the maker's offer
// campaigns and their signed postbacks, and the AdGate wall stand-in's completed offers.
#include "common/PercentEncoding.h"
#include "common/ServicePaths.h"
#include "server/adnet/AdGateWall.h"
#include "server/adnet/AdLedgerRules.h"
#include "server/adnet/AdNetwork.h"
#include "server/adnet/OfferCampaigns.h"
#include "server/adnet/OfferPostbacks.h"
#include "server/adnet/PostbackKeys.h"
#include "server/clock/Clock.h"
#include "server/ledger/EntryRules.h"
#include "server/store/Store.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <openssl/rand.h>
#include <stdexcept>

namespace {

using Ctl::ServerCtlOptions;
using nlohmann::json;

std::string Rate(int64_t permille) {
    char text[16];
    // Three significant digits are enough for thousandths and drop idle zeros: 335 gives 0.335, 50
    // gives 0.05 and 1000 gives 1.
    std::snprintf(text, sizeof text, "%.3g", static_cast<double>(permille) / 1000.0);
    return text;
}

// Turns a typed rate into thousandths. An absent rate stays absent, which keeps an option that was
// not given distinct from an explicit 0.
std::optional<int64_t> Permille(const std::optional<double>& rate) {
    if (!rate)
        return std::nullopt;
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(*rate >= 0.0 && *rate <= 1.0))
        throw std::runtime_error("a rate is a number from 0 to 1");
    // Rounds to the nearest thousandth, so finer steps are lost: 0.1234 becomes 123 and 0.0004
    // becomes 0.
    return static_cast<int64_t>(std::llround(*rate * 1000.0));
}

// Without a file name the path is derived from the database option, so the keys follow the
// database that the command works on. A load failure becomes an exception, and callers get a copy
// of the keys.
Server::PostbackKeys Keys(const ServerCtlOptions& o, const std::string& file) {
    auto keys = Server::PostbackKeys::LoadOrCreate(file.empty() ? Server::PostbackKeys::DefaultPath(o.db)
                                                                : std::filesystem::path(file));
    if (!keys)
        throw std::runtime_error(keys.ErrorText());
    return *keys;
}

// Joins the fields into a query string in the map's order, which is sorted by name. The still
// empty result marks the first field: a=1 and b=2 give ?a=1&b=2. Values are percent-encoded but
// names go in as they are, so they must be plain already.
std::string Query(const std::map<std::string, std::string>& fields) {
    std::string q;
    for (const auto& [name, value] : fields)
        q += (q.empty() ? "?" : "&") + name + "=" + Common::PercentEncoding::Encode(value);
    return q;
}

// Makes a transaction id from 8 random bytes, written as 16 hex digits after a prefix. Randomness
// keeps separate runs from being taken for repeats of one another.
std::string FreshTx() {
    unsigned char bytes[8];
    // Any result other than 1 means that the buffer was not properly filled, so no id may be built
    // from it.
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes");
    std::string out = "ctl-";
    for (unsigned char b : bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        // High half first, so the byte 0x3f is written as 3f.
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

// The part of the answer shared by both postback commands; each caller adds its own tx_id.
json Outcome(const Server::CallbackOutcome& outcome) {
    return {{"success", outcome.Success()},
            {"repeat", outcome.kind == Server::CallbackOutcome::Kind::Repeat},
            {"booked", outcome.booked},
            {"error", outcome.error}};
}

void AddAdnet(CLI::App* server) {
    CLI::App* adnet = server->add_subcommand("adnet", "the ad network stand-in: units, fill rates, report");
    adnet->require_subcommand(1);

    auto o = std::make_shared<ServerCtlOptions>();
    CLI::App* units = adnet->add_subcommand("units", "every unit with its fill, failure and delay");
    Ctl::AddCommon(units, *o);
    units->callback([o] {
        auto list =
            Ctl::OpenStore(*o)->Read([](Server::SqlConnection& c) { return Server::AdNetwork::Units(c); });
        json j = json::array();
        std::string text;
        for (const auto& u : list) {
            // The JSON carries rates as numbers from 0 to 1, the same scale that the set command
            // takes.
            j.push_back({{"unit", u.unit},
                         {"format", u.format},
                         {"fill", u.fillPermille / 1000.0},
                         {"fail", u.failPermille / 1000.0},
                         {"delay_ms", u.delayMs},
                         {"seed", u.seed},
                         {"draws", u.draws}});
            text += u.unit + " " + u.format + " fill " + Rate(u.fillPermille) + " fail " +
                    Rate(u.failPermille) + " delay " + std::to_string(u.delayMs) + " ms seed " +
                    std::to_string(u.seed) + "\n";
        }
        Ctl::Print(*o, json{{"units", j}}, text.empty() ? "no units yet\n" : text);
    });

    // Everything but the unit is optional, so the change can say which settings were named and
    // leave the others absent.
    struct SetArgs {
        std::string unit;
        std::optional<double> fill, fail;
        std::optional<int64_t> delay, seed;
        std::optional<std::string> format;
    };
    auto a = std::make_shared<SetArgs>();
    auto so = std::make_shared<ServerCtlOptions>();
    CLI::App* set =
        adnet->add_subcommand("set", "change a unit's fill, failure, delay or seed (its draws restart)");
    set->add_option("UNIT", a->unit, "the ad unit id")->required();
    set->add_option("--fill", a->fill, "share of requests answered with an advert, 0 to 1");
    set->add_option("--fail", a->fail, "share of requests that fail, 0 to 1");
    set->add_option("--delay", a->delay, "load delay in milliseconds");
    set->add_option("--seed", a->seed, "the seed of the unit's draws");
    set->add_option("--format", a->format, "banner, interstitial, rewarded or appopen (creates the unit)");
    Ctl::AddCommon(set, *so);
    set->callback([a, so] {
        // Filled by position: fill, fail, delay, seed, format. Reordering the fields of UnitChange
        // would silently swap values of the same type here. A rate out of range throws at this
        // point, before the store is opened.
        Server::AdNetwork::UnitChange change{Permille(a->fill), Permille(a->fail), a->delay, a->seed,
                                             a->format};
        std::string error;
        // The refusal comes back as a text, kept outside the lambda and examined once the write
        // call has returned. An empty text means success.
        Ctl::OpenStore(*so)->Write(
            [&](Server::SqlConnection& c) { error = Server::AdNetwork::Set(c, a->unit, change); });
        if (!error.empty())
            throw std::runtime_error(error);
        Ctl::Print(*so, json{{"unit", a->unit}, {"changed", true}}, "unit " + a->unit + " changed\n");
    });

    auto ro = std::make_shared<ServerCtlOptions>();
    auto since = std::make_shared<std::string>();
    CLI::App* report =
        adnet->add_subcommand("report", "requests, fills, impressions and rewards per unit and format");
    report->add_option("--since", *since, "only from this time (2026-03-01T12:00:00Z or milliseconds)");
    Ctl::AddCommon(report, *ro);
    report->callback([ro, since] {
        // Zero is the start of the Unix epoch, so without --since the report reaches back over the
        // whole record.
        int64_t from = 0;
        if (!since->empty()) {
            auto t = Server::Clock::ParseTime(*since);
            if (!t)
                throw std::runtime_error("'" + *since +
                                         "' is not a time written 2026-03-01T12:00:00Z or milliseconds");
            from = *t;
        }
        auto rows = Ctl::OpenStore(*ro)->Read(
            [&](Server::SqlConnection& c) { return Server::AdNetwork::Report(c, from); });
        json j = json::array();
        std::string text;
        for (const auto& r : rows) {
            j.push_back({{"unit", r.unit},
                         {"format", r.format},
                         {"requests", r.requests},
                         {"fills", r.fills},
                         {"failures", r.failures},
                         {"impressions", r.impressions},
                         {"clicks", r.clicks},
                         {"completions", r.completions},
                         {"rewards", r.rewards}});
            // The text line is a shorter form of the JSON row: completions appear in the JSON
            // alone.
            text += r.unit + " " + r.format + ": " + std::to_string(r.requests) + " requests, " +
                    std::to_string(r.fills) + " fills, " + std::to_string(r.failures) + " failures, " +
                    std::to_string(r.impressions) + " impressions, " + std::to_string(r.clicks) +
                    " clicks, " + std::to_string(r.rewards) + " rewards\n";
        }
        Ctl::Print(*ro, json{{"report", j}}, text.empty() ? "nothing served\n" : text);
    });
}

void AddOffers(CLI::App* server) {
    CLI::App* offers = server->add_subcommand("offers", "the offer campaigns of the game's offer list");
    offers->require_subcommand(1);

    // The options write straight into the campaign that is later handed to Add, so a field whose
    // option is not given keeps the struct's own default.
    auto c = std::make_shared<Server::OfferCampaigns::Campaign>();
    auto ao = std::make_shared<ServerCtlOptions>();
    CLI::App* add = offers->add_subcommand("add", "publish a campaign");
    add->add_option("--id", c->id, "the campaign id (default: the next free one)");
    add->add_option("--title", c->title, "first line of the row")->required();
    add->add_option("--description", c->description, "second line of the row");
    add->add_option("--image", c->pathImg, "https address of the row's image")->required();
    add->add_option("--link", c->link, "https address the row opens")->required();
    add->add_option("--points", c->points, "points the campaign gives")->required();
    add->add_flag("--postback", c->postback, "credited only by the advertiser's signed postback");
    add->add_option("--country", c->country, "only for devices of this country (two letters)");
    Ctl::AddCommon(add, *ao);
    add->callback([c, ao] {
        Server::OfferCampaigns::Added added;
        // Add reports through its result, which holds either an error text or the id of the new
        // campaign. It is copied out so that it can be examined after the write.
        Ctl::OpenStore(*ao)->Write(
            [&](Server::SqlConnection& conn) { added = Server::OfferCampaigns::Add(conn, *c); });
        if (!added.error.empty())
            throw std::runtime_error(added.error);
        Ctl::Print(*ao, json{{"id", added.id}}, "campaign " + std::to_string(added.id) + " published\n");
    });

    auto lo = std::make_shared<ServerCtlOptions>();
    CLI::App* list = offers->add_subcommand("list", "every campaign");
    Ctl::AddCommon(list, *lo);
    list->callback([lo] {
        auto all = Ctl::OpenStore(*lo)->Read(
            [](Server::SqlConnection& conn) { return Server::OfferCampaigns::All(conn); });
        json j = json::array();
        std::string text;
        for (const auto& x : all) {
            j.push_back({{"id", x.id},
                         {"title", x.title},
                         {"description", x.description},
                         {"path_img", x.pathImg},
                         {"link", x.link},
                         {"points", x.points},
                         {"postback", x.postback},
                         {"country", x.country},
                         {"active", x.active}});
            // Optional parts appear only when they apply, so an active campaign without country or
            // postback prints as "3 Title +50", and a disabled one ends in "(disabled)".
            text += std::to_string(x.id) + " " + x.title + " +" + std::to_string(x.points) +
                    (x.postback ? " postback" : "") + (x.country.empty() ? "" : " " + x.country) +
                    (x.active ? "" : " (disabled)") + "\n";
        }
        Ctl::Print(*lo, json{{"campaigns", j}}, text.empty() ? "no campaigns\n" : text);
    });

    auto id = std::make_shared<int64_t>(0);
    auto dO = std::make_shared<ServerCtlOptions>();
    CLI::App* disable = offers->add_subcommand("disable", "withdraw a campaign from every list");
    disable->add_option("ID", *id, "the campaign id")->required();
    Ctl::AddCommon(disable, *dO);
    disable->callback([id, dO] {
        // Stays false when no campaign has this id, which turns a mistyped number into an error
        // instead of a silent success.
        bool found = false;
        Ctl::OpenStore(*dO)->Write(
            [&](Server::SqlConnection& conn) { found = Server::OfferCampaigns::Disable(conn, *id); });
        if (!found)
            throw std::runtime_error("no campaign " + std::to_string(*id));
        Ctl::Print(*dO, json{{"id", *id}, {"active", false}},
                   "campaign " + std::to_string(*id) + " disabled\n");
    });

    struct PostbackArgs {
        int64_t campaign = 0;
        std::string device, tx, keys;
        bool signOnly = false;
    };
    auto p = std::make_shared<PostbackArgs>();
    auto po = std::make_shared<ServerCtlOptions>();
    CLI::App* postback =
        offers->add_subcommand("postback", "the advertiser's signed postback of a completed offer");
    postback->add_option("CAMPAIGN", p->campaign, "the campaign id")->required();
    postback->add_option("DEVICE", p->device, "the device that completed it")->required();
    postback->add_option("--tx", p->tx, "the transaction id (default: a fresh one)");
    postback->add_option("--keys", p->keys, "the postback keys file (default: beside the database)");
    postback->add_flag("--sign-only", p->signOnly, "print the signed path to send, book nothing");
    Ctl::AddCommon(postback, *po);
    postback->callback([p, po] {
        // Needed for --sign-only as well, because the printed path carries the signature.
        const auto keys = Keys(*po, p->keys);
        // Passing the same --tx again lets staff send one transaction twice on purpose; leaving it
        // out starts a new one.
        const std::string tx = p->tx.empty() ? FreshTx() : p->tx;
        // One reading of the clock serves both signing and accepting, so no time passes between
        // the two however long the store takes to open.
        const int64_t now = Server::Clock::NowMs();
        auto fields = Server::OfferPostbacks::For(keys.offers, p->campaign, p->device, tx, now);
        // Holds the path and query without scheme or host; whoever sends it puts the server's
        // address in front.
        const std::string path = std::string(Common::ServicePaths::kOfferPostback) + Query(fields);
        // Returns before the store is opened, so nothing can be booked in this mode.
        if (p->signOnly) {
            Ctl::Print(*po, json{{"path", path}, {"tx_id", tx}}, path + "\n");
            return;
        }
        // Accept works with the rules it is handed, so the ad ledger's rules are added before the
        // write begins.
        Server::EntryRules rules;
        Server::AdLedgerRules::Add(rules);
        Server::CallbackOutcome outcome;
        Ctl::OpenStore(*po)->Write([&](Server::SqlConnection& conn) {
            outcome = Server::OfferPostbacks::Accept(conn, rules, keys.offers, fields, now);
        });
        json j = Outcome(outcome);
        j["tx_id"] = tx;
        // A refusal ends the command as an error, so the JSON below is printed only for an
        // accepted postback or a repeat.
        if (!outcome.Success())
            throw std::runtime_error("postback " + tx + " refused: " + outcome.error);
        Ctl::Print(*po, j,
                   "postback " + tx +
                       (outcome.kind == Server::CallbackOutcome::Kind::Repeat
                            ? ": a repeat, nothing booked\n"
                            : ": " + std::to_string(outcome.booked) + " points booked\n"));
    });
}

void AddAdGate(CLI::App* server) {
    CLI::App* adgate = server->add_subcommand("adgate", "the AdGate wall stand-in: completed offers");
    adgate->require_subcommand(1);
    struct CompleteArgs {
        std::string wall, user, keys;
        int64_t offer = 0;
        std::vector<std::string> subIds;
    };
    auto a = std::make_shared<CompleteArgs>();
    auto o = std::make_shared<ServerCtlOptions>();
    CLI::App* complete =
        adgate->add_subcommand("complete", "complete an offer: a conversion and its signed postback");
    complete->add_option("WALL", a->wall, "the wall code")->required();
    complete->add_option("USER", a->user, "the user id (the device identifier)")->required();
    complete->add_option("OFFER", a->offer, "the offer id")->required();
    complete->add_option("--sub", a->subIds, "sub ids s2 to s5, in order")->expected(0, 4);
    complete->add_option("--keys", a->keys, "the postback keys file (default: beside the database)");
    Ctl::AddCommon(complete, *o);
    complete->callback([a, o] {
        const auto keys = Keys(*o, a->keys);
        // Positions 0 to 3 stand for s2 to s5. With --sub a b, s2 is a, s3 is b and the other two
        // stay empty. The loop checks both sizes, so it can't run past either list.
        std::array<std::string, 4> subIds;
        for (size_t i = 0; i < a->subIds.size() && i < subIds.size(); ++i)
            subIds[i] = a->subIds[i];
        Server::EntryRules rules;
        Server::AdLedgerRules::Add(rules);
        Server::CallbackOutcome outcome;
        std::string tx;
        // The conversion and its postback are handled in one write call, on the same connection,
        // so the postback finds the conversion just made.
        Ctl::OpenStore(*o)->Write([&](Server::SqlConnection& conn) {
            auto conversion = Server::AdGateWall::Convert(conn, a->wall, a->user, a->offer, subIds);
            if (!conversion) {
                // Leaves tx empty, which tells the code after the write that no conversion exists.
                outcome = Server::CallbackOutcome::Refuse(404, "no offer " + std::to_string(a->offer));
                return;
            }
            // Set as soon as the conversion exists, before the postback is tried, so its id can be
            // reported even when the postback is then refused.
            tx = conversion->txId;
            const int64_t now = Server::Clock::NowMs();
            outcome = Server::AdGateWall::AcceptPostback(
                conn, rules, keys.adgate, Server::AdGateWall::PostbackFor(keys.adgate, *conversion, now),
                now);
        });
        // An empty id means there was nothing to convert, and that is an error. A refused postback
        // after a recorded conversion is not: it is printed as a result, with success false in the
        // JSON, and the command ends normally.
        if (tx.empty())
            throw std::runtime_error(outcome.error);
        json j = Outcome(outcome);
        j["tx_id"] = tx;
        Ctl::Print(*o, j,
                   "conversion " + tx +
                       (outcome.Success() ? ": " + std::to_string(outcome.booked) + " points booked\n"
                                          : ": recorded, postback refused: " + outcome.error + "\n"));
    });
}

// Takes the server command from the shared helper instead of creating one, so these groups sit
// beside those that other command files attach to it.
void Register(CLI::App& root) {
    CLI::App* server = Ctl::ServerCommand(root);
    AddAdnet(server);
    AddOffers(server);
    AddAdGate(server);
}

const Ctl::RegisterCommandGroup registration{Register};

} // namespace
