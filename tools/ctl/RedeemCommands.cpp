// `tovaro ctl server redemptions list|show|approve|reject|pay` and `money show|credit`: what an operator does
// with the redemption requests without touching the database by hand. Personal data is masked unless
// --reveal asks for it, and every reveal is noted on the record.
#include "tools/ctl/RedeemCommands.h"
#include "server/clock/Clock.h"
#include "server/ledger/Ledger.h"
#include "server/redeem/MoneyAccounts.h"
#include "server/redeem/Redemptions.h"
#include "server/store/Store.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using namespace Server;
using Ctl::AddCommon;
using Ctl::OpenStore;
using Ctl::Print;
using Ctl::ServerCtlOptions;

// A name that occurs twice keeps its last value. Parsing the dumped text turns the ordered object
// into a plain json, whose keys come out sorted by name, not in the form's order.
json FormJson(const RedemptionForm& form) {
    ordered_json j = ordered_json::object();
    for (const auto& [name, value] : form)
        j[name] = value;
    return json::parse(j.dump());
}

// One amount field has two units: centavos for a trade, points for the other kinds. 500 is shown
// as 500 points for a product but as a sum in R$ for a trade.
std::string Amount(const Redemption& r) {
    return r.kind == RedemptionKind::Trade ? "R$ " + MoneyAccounts::FormatCentavos(r.amount)
                                           : std::to_string(r.amount) + " points";
}

// The form is masked unless reveal is true, so a new caller has to ask for clear data outright.
// amount is the raw number, and its unit depends on kind.
json RecordJson(const Redemption& r, bool reveal) {
    json j{{"id", r.id},
           {"device", r.device},
           {"kind", RedemptionStates::Name(r.kind)},
           {"amount", r.amount},
           {"status", RedemptionStates::Name(r.status)},
           {"form", FormJson(reveal ? r.form : Redemptions::MaskedForm(r.form))},
           {"reference", r.reference},
           {"created_at_ms", r.createdAtMs},
           {"updated_at_ms", r.updatedAtMs}};
    j["product_id"] = r.productId ? json(*r.productId) : json(nullptr);
    json history = json::array();
    for (const RedemptionEvent& e : r.history)
        history.push_back({{"from", e.from ? json(RedemptionStates::Name(*e.from)) : json(nullptr)},
                           {"to", RedemptionStates::Name(e.to)},
                           {"actor", e.actor},
                           {"reason", e.reason},
                           {"at_ms", e.atMs}});
    j["history"] = history;
    return j;
}

// This line masks the form itself and has no switch to turn that off, so even show --reveal starts
// with a masked destination. A form with neither key gives no destination; if both were present,
// the later one would stand.
std::string RecordLine(const Redemption& r) {
    std::string destination;
    for (const auto& [name, value] : Redemptions::MaskedForm(r.form))
        if (name == "pix_key" || name == "paypal_email")
            destination = " to " + value;
    return "#" + std::to_string(r.id) + "  " + RedemptionStates::Name(r.kind) + "  " + Amount(r) + "  " +
           RedemptionStates::Name(r.status) + "  " + r.device + destination + "\n";
}

// Who the history names: --operator, else the account running the tool.
std::string Actor(const std::string& given) {
    if (!given.empty())
        return given;
    // USER may be unset or empty, and both give ctl:operator; USER=ops gives ctl:ops. A name from
    // --operator is used as typed, without the ctl: prefix.
    const char* user = std::getenv("USER");
    return std::string("ctl:") + (user && *user ? user : "operator");
}

// Builds approve, reject and pay from one body, with fresh values on each call so that the
// commands share none. The callback passes reason and reference whatever the action; they are
// empty strings where the command has no such option.
void AddChange(CLI::App* redemptions, const char* name, const char* help, RedemptionAction action) {
    auto o = std::make_shared<ServerCtlOptions>();
    auto id = std::make_shared<int64_t>(0);
    auto reason = std::make_shared<std::string>();
    auto reference = std::make_shared<std::string>();
    auto actor = std::make_shared<std::string>();
    CLI::App* cmd = redemptions->add_subcommand(name, help);
    cmd->add_option("ID", *id, "the redemption's number")->required()->check(CLI::PositiveNumber);
    if (action == RedemptionAction::Reject)
        cmd->add_option("--reason", *reason, "why, kept in the record's history")->required();
    if (action == RedemptionAction::Pay)
        cmd->add_option("--reference", *reference,
                        "the payment's reference (Pix end-to-end id, PayPal id...)");
    cmd->add_option("--operator", *actor, "the name the history keeps (default: ctl:$USER)");
    AddCommon(cmd, *o);
    cmd->callback([o, id, reason, reference, actor, action] {
        // required() only makes sure that the option is there. A --reason of nothing but spaces
        // passes the parser and is stopped here, before the store is opened.
        if (action == RedemptionAction::Reject && reason->find_first_not_of(" \t") == std::string::npos)
            throw std::runtime_error("a reject needs a reason");
        auto store = OpenStore(*o);
        StatusChange change;
        // Whether the step is allowed is for Change to decide; no status is compared here. A
        // refusal comes back as changed being false with its text in error, and is thrown after
        // Write has returned, outside the store's callback.
        store->Write([&](SqlConnection& c) {
            change = Redemptions::Change(c, *id, action, Actor(*actor), *reason, *reference);
        });
        if (!change.changed)
            throw std::runtime_error("refused: " + change.error);
        // record is dereferenced without a check, which relies on Change filling it when changed
        // is true. The answer is masked whatever the action.
        Print(*o, RecordJson(*change.record, false), RecordLine(*change.record));
    });
}

void AddRedemptions(CLI::App& server) {
    CLI::App* redemptions = server.add_subcommand("redemptions", "the redemption requests and their status");
    redemptions->require_subcommand(1);

    auto o = std::make_shared<ServerCtlOptions>();
    auto status = std::make_shared<std::string>();
    auto kind = std::make_shared<std::string>();
    auto device = std::make_shared<std::string>();
    CLI::App* list = redemptions->add_subcommand("list", "the requests, newest first, personal data masked");
    list->add_option("--status", *status, "pending, approved, rejected or paid")
        ->check(CLI::IsMember({"pending", "approved", "rejected", "paid"}));
    list->add_option("--kind", *kind, "pix, paypal_national, paypal_international, product or trade")
        ->check(CLI::IsMember({"pix", "paypal_national", "paypal_international", "product", "trade"}));
    list->add_option("--device", *device, "one device's requests");
    AddCommon(list, *o);
    list->callback([o, status, kind, device] {
        RedemptionFilter filter;
        // Empty text means that the option was not given, and the filter field keeps its default.
        // Otherwise IsMember has already limited the text to the listed words.
        if (!status->empty())
            filter.status = RedemptionStates::ParseStatus(*status);
        if (!kind->empty())
            filter.kind = RedemptionStates::ParseKind(*kind);
        if (!device->empty())
            filter.device = *device;
        auto store = OpenStore(*o);
        auto records = store->Read([&](SqlConnection& c) { return Redemptions::List(c, filter); });
        json j = json::array();
        std::string text;
        for (const Redemption& r : records) {
            j.push_back(RecordJson(r, false));
            text += RecordLine(r);
        }
        Print(*o, j, records.empty() ? "no redemption\n" : text);
    });

    auto so = std::make_shared<ServerCtlOptions>();
    auto id = std::make_shared<int64_t>(0);
    auto reveal = std::make_shared<bool>(false);
    auto actor = std::make_shared<std::string>();
    CLI::App* show = redemptions->add_subcommand("show", "one request with its history");
    show->add_option("ID", *id, "the redemption's number")->required()->check(CLI::PositiveNumber);
    show->add_flag("--reveal", *reveal, "the personal data in the clear; noted on the record");
    show->add_option("--operator", *actor, "the name a reveal is noted under (default: ctl:$USER)");
    AddCommon(show, *so);
    show->callback([so, id, reveal, actor] {
        auto store = OpenStore(*so);
        std::optional<Redemption> record;
        int64_t reveals = 0;
        // Write is used even for a masked look, since a reveal stores a note. The order matters:
        // Get comes first so that a missing number gets no note, and RevealCount last so that the
        // count includes this one. With two reveals on record, --reveal reports 3 and a masked
        // show reports 2.
        store->Write([&](SqlConnection& c) {
            record = Redemptions::Get(c, *id);
            if (record && *reveal)
                Redemptions::NoteReveal(c, *id, Actor(*actor));
            reveals = Redemptions::RevealCount(c, *id);
        });
        // Checked once Write has returned, so nothing is printed for an unknown number. A reveal
        // has been noted by now, before the data is shown.
        if (!record)
            throw std::runtime_error("no redemption " + std::to_string(*id));
        json j = RecordJson(*record, *reveal);
        j["reveals"] = reveals;
        std::string text = RecordLine(*record);
        for (const auto& [name, value] : *reveal ? record->form : Redemptions::MaskedForm(record->form))
            text += "  " + name + ": " + value + "\n";
        // An event without an earlier status shows just the one it led to; otherwise the line
        // reads like pending -> approved. A reason is added only when there is one.
        for (const RedemptionEvent& e : record->history)
            text += "  " + Clock::FormatTime(e.atMs) + "  " +
                    (e.from ? std::string(RedemptionStates::Name(*e.from)) + " -> " : std::string()) +
                    RedemptionStates::Name(e.to) + "  by " + e.actor +
                    (e.reason.empty() ? "" : ": " + e.reason) + "\n";
        text += "  personal data shown in the clear " + std::to_string(reveals) + " time(s)" +
                (*reveal ? " (this one noted)" : "") + "\n";
        Print(*so, j, text);
    });

    // The action passed last is what Change acts on, and it also decides which extra option
    // AddChange offers: --reason for Reject, --reference for Pay, neither for Approve.
    AddChange(redemptions, "approve", "pending to approved", RedemptionAction::Approve);
    AddChange(redemptions, "reject", "pending or approved to rejected, giving the amount back once",
              RedemptionAction::Reject);
    AddChange(redemptions, "pay", "approved to paid", RedemptionAction::Pay);
}

void AddMoney(CLI::App& server) {
    CLI::App* money =
        server.add_subcommand("money", "the devices' money accounts (referral money, centavos)");
    money->require_subcommand(1);
    auto o = std::make_shared<ServerCtlOptions>();
    auto device = std::make_shared<std::string>();
    CLI::App* show = money->add_subcommand("show", "one device's money and its movements");
    show->add_option("DEVICE", *device, "device identifier")->required();
    AddCommon(show, *o);
    show->callback([o, device] {
        auto store = OpenStore(*o);
        // Balance and movements come from one Read as two separate results; the balance is not
        // summed from the entries here.
        auto [balance, entries] = store->Read([&](SqlConnection& c) {
            return std::pair{MoneyAccounts::Balance(c, *device), MoneyAccounts::Entries(c, *device)};
        });
        json list = json::array();
        std::string text = *device + ": R$ " + MoneyAccounts::FormatCentavos(balance) + "\n";
        for (const MoneyEntry& e : entries) {
            // redemption is null for a movement not tied to a request. The movement's reason goes
            // into the JSON but not into the text line.
            list.push_back({{"id", e.id},
                            {"centavos", e.centavos},
                            {"type", e.type},
                            {"reason", e.reason},
                            {"redemption", e.redemptionId ? json(*e.redemptionId) : json(nullptr)},
                            {"at_ms", e.createdAtMs}});
            text += "  " + std::to_string(e.id) + "  " + MoneyAccounts::FormatCentavos(e.centavos) + "  " +
                    e.type + (e.redemptionId ? "  #" + std::to_string(*e.redemptionId) : "") + "\n";
        }
        Print(*o, json{{"device", *device}, {"centavos", balance}, {"entries", list}}, text);
    });
}

} // namespace

// The way in from outside, as the rest sits in the unnamed namespace. This only builds the
// commands; a store is opened when the chosen command's callback runs.
void Ctl::AddServerRedeemCommands(CLI::App& server) {
    AddRedemptions(server);
    AddMoney(server);
}
