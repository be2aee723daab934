// `tovaro ctl server country ...` and `geo ...`: the country a device reported beside the one the server's
// lookup found, and the answers of the geolocation service's stand-in.
#include "server/clock/Clock.h"
#include "server/country/DeviceCountries.h"
#include "server/country/GeoAnswers.h"
#include "server/store/Store.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <boost/asio/ip/address.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
using namespace Server;

// Hangs two groups on the `server` command: `country get` reads what a device reported, and `geo
// set|get` writes and reads the answers kept for addresses. Parsing fills the options first, then
// the chosen command's callback checks them, opens the store, makes one read or write and hands
// Ctl::Print the result both as JSON and as text. Options live in shared pointers captured by the
// callbacks, because these run after the Add functions have returned. Bad input and missing data
// leave a callback as std::runtime_error.
void AddCountry(CLI::App& server) {
    auto o = std::make_shared<Ctl::ServerCtlOptions>();
    auto device = std::make_shared<std::string>();
    CLI::App* group = server.add_subcommand("country", "the countries the game reported");
    group->require_subcommand(1);
    CLI::App* get = group->add_subcommand(
        "get", "the country DEVICE reported, when, and the country the server's lookup found for it");
    get->add_option("DEVICE", *device, "device identifier")->required();
    Ctl::AddCommon(get, *o);
    get->callback([o, device] {
        auto store = Ctl::OpenStore(*o);
        auto report = store->Read([&](SqlConnection& c) { return DeviceCountries::Of(c, *device); });
        // A device without a report has to end here, since the lines below read through the
        // optional unchecked.
        if (!report)
            throw std::runtime_error("no country reported by device '" + *device + "'");
        // The empty default only gives both outputs a string to name. Whether a lookup exists is
        // asked of lookupCountry again, so a missing one shows as null or "none", while a stored
        // empty one stays an empty string.
        const std::string lookup = report->lookupCountry.value_or("");
        json j{{"device", report->device},
               {"country", report->country},
               {"lookup_country", report->lookupCountry ? json(lookup) : json(nullptr)},
               {"reported_at", Clock::FormatTime(report->reportedAtMs)},
               {"mismatch", report->Mismatch()}};
        Ctl::Print(*o, j,
                   report->device + ": " + report->country + " (lookup " +
                       (report->lookupCountry ? lookup : std::string("none")) + ") at " +
                       Clock::FormatTime(report->reportedAtMs) +
                       (report->Mismatch() ? "  MISMATCH: the lookup names another country" : "") + "\n");
    });
}

// Null stands for what doesn't apply: an empty address means any address, and a code is shown in
// Code mode alone, so an empty-code answer gives null here and is told apart by "mode".
json AnswerJson(const std::string& address, const GeoAnswer& answer) {
    return json{{"ip", address.empty() ? json(nullptr) : json(address)},
                {"mode", GeoAnswers::ModeName(answer.mode)},
                {"code", answer.mode == GeoAnswer::Mode::Code ? json(answer.code) : json(nullptr)}};
}

// The Code case breaks out to the last return, the others return their own wording. An empty
// address with code BR gives "any address: BR".
std::string AnswerText(const std::string& address, const GeoAnswer& answer) {
    const std::string who = address.empty() ? "any address" : address;
    switch (answer.mode) {
    case GeoAnswer::Mode::Empty:
        return who + ": an empty country code\n";
    case GeoAnswer::Mode::Fail:
        return who + ": an error reply\n";
    case GeoAnswer::Mode::Silent:
        return who + ": no answer\n";
    case GeoAnswer::Mode::Code:
        break;
    }
    return who + ": " + answer.code + "\n";
}

void AddGeo(CLI::App& server) {
    auto o = std::make_shared<Ctl::ServerCtlOptions>();
    // `set` and `get` both bind this string; the group takes exactly one subcommand, so they don't
    // compete for it in a run.
    auto ip = std::make_shared<std::string>();
    auto code = std::make_shared<std::string>();
    auto empty = std::make_shared<bool>(false);
    auto fail = std::make_shared<bool>(false);
    auto silent = std::make_shared<bool>(false);
    CLI::App* group = server.add_subcommand("geo", "the answers of the IP geolocation service's stand-in");
    group->require_subcommand(1);
    // Both subcommands get the same option and check from here. Leaving out --ip keeps the string
    // empty, which is how the rest of the code spells "any address".
    auto addressOption = [ip](CLI::App* cmd) {
        cmd->add_option("--ip", *ip, "the caller's address (default: any address without its own answer)")
            ->check([](const std::string& text) {
                // A CLI11 check reports success with an empty string and failure with the message.
                // The error_code overload keeps make_address from throwing on bad text.
                boost::system::error_code ec;
                boost::asio::ip::make_address(text, ec);
                return ec ? "'" + text + "' is not an IP address" : std::string();
            });
    };
    CLI::App* set = group->add_subcommand("set", "answer CODE, or an empty code, an error, or nothing");
    addressOption(set);
    // CODE isn't marked required because a flag may take its place; the callback does the
    // counting.
    set->add_option("CODE", *code, "the country code answered, as BR (any letters, to try the game's checks)")
        ->check([](const std::string& text) {
            // One bad character turns the flag false for good: "BR" passes, "B1" and a nine-letter
            // text don't. Comparing ranges keeps it to ASCII letters whatever the locale.
            bool letters = !text.empty() && text.size() <= 8;
            for (char c : text)
                letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
            return letters ? std::string() : "a code is 1 to 8 letters";
        });
    set->add_flag("--empty", *empty, "answer an empty country code");
    set->add_flag("--fail", *fail, "answer with an error status");
    set->add_flag("--silent", *silent, "never answer");
    Ctl::AddCommon(set, *o);
    set->callback([o, ip, code, empty, fail, silent] {
        // The check on CODE refuses an empty text, so an empty string here means CODE wasn't
        // given. "BR" with --fail counts 2 and no choice at all counts 0; both are refused before
        // the store is opened.
        if (static_cast<int>(!code->empty()) + static_cast<int>(*empty) + static_cast<int>(*fail) +
                static_cast<int>(*silent) !=
            1)
            throw std::runtime_error("give exactly one of CODE, --empty, --fail and --silent");
        // Starts as a code answer and is replaced if a flag was given; the count above ensures
        // that no more than one branch can apply.
        GeoAnswer answer{GeoAnswer::Mode::Code, *code};
        if (*empty)
            answer = {GeoAnswer::Mode::Empty, ""};
        else if (*fail)
            answer = {GeoAnswer::Mode::Fail, ""};
        else if (*silent)
            answer = {GeoAnswer::Mode::Silent, ""};
        auto store = Ctl::OpenStore(*o);
        store->Write([&](SqlConnection& c) { GeoAnswers::Set(c, *ip, answer); });
        Ctl::Print(*o, AnswerJson(*ip, answer), AnswerText(*ip, answer));
    });
    CLI::App* get = group->add_subcommand("get", "what the service answers an address");
    addressOption(get);
    Ctl::AddCommon(get, *o);
    get->callback([o, ip] {
        auto store = Ctl::OpenStore(*o);
        auto answer = store->Read([&](SqlConnection& c) { return GeoAnswers::For(c, *ip); });
        Ctl::Print(*o, AnswerJson(*ip, answer), AnswerText(*ip, answer));
    });
}

void Register(CLI::App& root) {
    CLI::App* server = Ctl::ServerCommand(root);
    AddCountry(*server);
    AddGeo(*server);
}

// Constructing this adds Register to the list during static initialisation; Register itself runs
// later, once it is handed the root command. C++ leaves the order between source files open, so it
// must not count on other groups being there already.
const Ctl::RegisterCommandGroup registration{Register};

} // namespace
