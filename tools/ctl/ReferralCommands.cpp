/*
 * Builds the referrals branch of the ctl command tree. Each builder hangs one subcommand on the
 * branch and gives it callbacks, which CLI11 runs once the arguments are parsed. A callback opens
 * the store from the parsed options, works inside a Read or Write closure, and hands Print a JSON
 * value together with a text form of the same result. Option values live in shared_ptrs that the
 * callbacks capture by value, because the builders have returned by the time parsing starts. A
 * failure leaves a callback as std::runtime_error. Both commands that change settings go through
 * one helper that writes and then reads back.
 */
#include "tools/ctl/ReferralCommands.h"

#include "server/clock/Clock.h"
#include "server/referral/InviteCodes.h"
#include "server/referral/ReferralSettings.h"
#include "server/referral/Referrals.h"
#include "server/store/Store.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace Ctl {

namespace {

using nlohmann::json;
namespace RS = Server::ReferralSettings;

// An unset programme start goes out here as an empty string, where the text form prints "(no
// start)".
json SettingsJson(const RS::Settings& s) {
    return json{{"reward_points", s.rewardPoints},
                {"money_per_referral", s.moneyPerReferral},
                {"level", s.level},
                {"threshold", s.threshold},
                {"programme_start", s.programmeStart},
                {"programme_enabled", s.programmeEnabled}};
}

std::string SettingsText(const RS::Settings& s) {
    return "reward points " + std::to_string(s.rewardPoints) + ", money per referral " +
           std::to_string(s.moneyPerReferral) + " centavos, level " + std::to_string(s.level) +
           ", threshold " + std::to_string(s.threshold) + " centavos; programme " +
           (s.programmeEnabled ? "on" : "off") + " from " +
           (s.programmeStart.empty() ? std::string("(no start)") : s.programmeStart) + "\n";
}

// Set reports a rejected change through the string it returns, so that string is carried out of
// the Write closure and turned into an exception here.
void Change(const ServerCtlOptions& o, const RS::Change& change) {
    auto store = OpenStore(o);
    std::string error;
    store->Write([&](Server::SqlConnection& c) { error = RS::Set(c, change); });
    // An empty string means success. Throwing at this point keeps the settings from being printed
    // as though the change had been taken.
    if (!error.empty())
        throw std::runtime_error(error);
    // Reads the settings back instead of echoing the change: a change names just some of them, and
    // the output shows the full set now stored.
    auto settings = store->Read([](Server::SqlConnection& c) { return RS::Get(c); });
    Print(o, SettingsJson(settings), SettingsText(settings));
}

void AddCode(CLI::App* referrals) {
    auto o = std::make_shared<ServerCtlOptions>();
    auto device = std::make_shared<std::string>();
    auto assign = std::make_shared<std::string>();
    CLI::App* code = referrals->add_subcommand("code", "the invite code issued to a device");
    code->add_option("DEVICE", *device, "the device identifier")->required();
    code->add_option("--assign", *assign, "give the device, which has no code yet, this one");
    AddCommon(code, *o);
    code->callback([o, device, assign] {
        auto store = OpenStore(*o);
        // Without --assign, or with an empty value for it, the command is a plain lookup and
        // writes nothing.
        if (!assign->empty()) {
            std::string error;
            store->Write(
                [&](Server::SqlConnection& c) { error = Server::InviteCodes::Assign(c, *device, *assign); });
            if (!error.empty())
                throw std::runtime_error(error);
        }
        // Runs in both modes and after any assignment, so the printed code is the one the store
        // holds, not a copy of the argument.
        auto found =
            store->Read([&](Server::SqlConnection& c) { return Server::InviteCodes::OfDevice(c, *device); });
        if (!found)
            throw std::runtime_error("no invite code was issued to device " + *device);
        Print(*o, json{{"device", *device}, {"code", *found}}, *found + "\n");
    });
}

void AddList(CLI::App* referrals) {
    auto o = std::make_shared<ServerCtlOptions>();
    auto device = std::make_shared<std::string>();
    CLI::App* list = referrals->add_subcommand("list", "every referral, oldest first");
    list->add_option("--device", *device,
                     "only those in which this device is the invited one or the inviter");
    AddCommon(list, *o);
    list->callback([o, device] {
        // The handle from OpenStore is a temporary that lasts to the end of this statement; the
        // rows are formatted after it is gone.
        auto rows = OpenStore(*o)->Read([&](Server::SqlConnection& c) {
            // An empty device string stands for "no filter" and becomes nullopt.
            return Server::Referrals::List(c, device->empty() ? std::nullopt : std::optional(*device));
        });
        json j = json::array();
        // The header is printed even when there are no referrals; the JSON is then an empty array.
        std::string text = "invited inviter code programme created_at\n";
        for (const auto& r : rows) {
            const std::string when = Server::Clock::FormatTime(r.createdAtMs);
            j.push_back({{"invited", r.invited},
                         {"inviter", r.inviter},
                         {"code", r.code},
                         {"programme", r.programme},
                         {"created_at", when}});
            text += r.invited + " " + r.inviter + " " + r.code + " " + (r.programme ? "yes" : "no") + " " +
                    when + "\n";
        }
        Print(*o, j, text);
    });
}

void AddProgramme(CLI::App* referrals) {
    auto o = std::make_shared<ServerCtlOptions>();
    auto start = std::make_shared<std::string>();
    // -1 marks the switch as not given. The check below accepts just 0 and 1, so -1 cannot come
    // from the command line.
    auto enabled = std::make_shared<int>(-1);
    CLI::App* programme = referrals->add_subcommand("programme", "the member-get-member programme");
    programme->require_subcommand(1);
    CLI::App* set = programme->add_subcommand("set", "its start date and its switch");
    set->add_option("--start", *start, "the first day, YYYY-MM-DD");
    set->add_option("--enabled", *enabled, "1 on, 0 off")->check(CLI::IsMember({0, 1}));
    AddCommon(set, *o);
    // Puts just the given options into the change. With --enabled 0 alone, programmeEnabled
    // becomes false and programmeStart stays unset, so "off" and "not mentioned" remain distinct.
    set->callback([o, start, enabled] {
        RS::Change change;
        if (!start->empty())
            change.programmeStart = *start;
        if (*enabled >= 0)
            change.programmeEnabled = *enabled == 1;
        Change(*o, change);
    });
}

void AddSettings(CLI::App* referrals) {
    auto o = std::make_shared<ServerCtlOptions>();
    // Shared by the four option setters and the set callback, which reads it after the setters
    // have filled it.
    auto change = std::make_shared<RS::Change>();
    CLI::App* settings = referrals->add_subcommand("settings", "the referral rewards");
    settings->require_subcommand(1);
    CLI::App* set = settings->add_subcommand("set", "change the named settings, keep the others");
    // The stored setter outlives this function while holding a reference into *change. That stays
    // valid because the set callback below captures the shared_ptr; drop that capture and the
    // reference would dangle.
    auto number = [&](const char* name, std::optional<int64_t>& value, const char* help) {
        // CLI11 calls the setter when the option appears, so an option left out keeps its optional
        // empty, and a given 0 still counts as a value.
        set->add_option_function<int64_t>(
            name, [&value](const int64_t& v) { value = v; }, help);
    };
    number("--reward-points", change->rewardPoints, "points of each side of a referral (default 40)");
    number("--money-per-referral", change->moneyPerReferral,
           "centavos an inviter earns per referral that reached the level (default 200)");
    number("--level", change->level, "the level a referral must reach (default 10)");
    number("--threshold", change->threshold, "centavos an inviter needs before a withdrawal (default 1000)");
    AddCommon(set, *o);
    set->callback([o, change] { Change(*o, *change); });

    CLI::App* show = settings->add_subcommand("show", "the settings in force");
    // Binds the same options object as set. The two do not collide, since exactly one subcommand
    // of settings may be named.
    AddCommon(show, *o);
    show->callback([o] {
        auto s = OpenStore(*o)->Read([](Server::SqlConnection& c) { return RS::Get(c); });
        Print(*o, SettingsJson(s), SettingsText(s));
    });
}

void AddStats(CLI::App* referrals) {
    auto o = std::make_shared<ServerCtlOptions>();
    CLI::App* stats = referrals->add_subcommand("stats", "codes, referrals and referral rewards booked");
    AddCommon(stats, *o);
    stats->callback([o] {
        auto s = OpenStore(*o)->Read([](Server::SqlConnection& c) { return Server::Referrals::Count(c); });
        json j{{"codes", s.codes},
               {"referrals", s.referrals},
               {"programme_referrals", s.programmeReferrals},
               {"invited_rewards", s.invitedRewards},
               {"inviter_rewards", s.inviterRewards},
               {"points_booked", s.pointsBooked}};
        Print(*o, j,
              "codes " + std::to_string(s.codes) + ", referrals " + std::to_string(s.referrals) + " (" +
                  std::to_string(s.programmeReferrals) + " in the programme), rewards booked: " +
                  std::to_string(s.invitedRewards) + " invited, " + std::to_string(s.inviterRewards) +
                  " inviters, " + std::to_string(s.pointsBooked) + " points\n");
    });
}

} // namespace

// The subcommands are owned by the App they are added to, so the raw pointers passed to the
// builders need no cleanup. Naming referrals without one of its subcommands is a parse error.
void AddServerReferralCommands(CLI::App& server) {
    CLI::App* referrals = server.add_subcommand("referrals", "invite codes, referrals and their rewards");
    referrals->require_subcommand(1);
    AddCode(referrals);
    AddList(referrals);
    AddProgramme(referrals);
    AddSettings(referrals);
    AddStats(referrals);
}

} // namespace Ctl
