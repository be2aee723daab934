// `tovaro ctl regex test`: texts through the rules of a self-validating input, the code the game runs;
// `tovaro ctl server outbox|accounts`: the mails the server stored and the registrations of devices.
#include "engine/os/AtomicFile.h"
#include "engine/record/JsonRecord.h"
#include "server/account/Masking.h"
#include "server/account/OutboxMailer.h"
#include "server/account/Registrations.h"
#include "server/account/Reveals.h"
#include "server/clock/Clock.h"
#include "server/store/Store.h"
#include "src/account/RegexInputRules.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
using Tovaro::Account::RegexInputRules;
using Tovaro::Account::RegexInputSettings;
using Tovaro::Account::ReplaceText;
using Tovaro::Account::ReplaceType;

// Lets support staff try the rules of a form input on sample texts, list and show stored mails,
// and look up a device's registration. The Add functions only build the CLI11 subcommands; parsing
// fills the options later and the callbacks run after that, so the options live in shared pointers
// that the callbacks hold. A server callback opens the store, reads through a connection lent to
// it, and hands both a JSON value and a text to the common print function. Errors leave through an
// exception carrying exit code 1, after the reason went to standard error. The registration
// objects at the end attach everything to the command tree.
[[noreturn]] void Fail(const std::string& message) {
    std::cerr << "tovaro ctl: " << message << '\n';
    throw CLI::RuntimeError(1);
}

struct RegexOptions {
    std::string pattern;
    // Optional rather than empty by default, because an empty replacement is a real request: it
    // deletes the matches.
    std::optional<std::string> replace;
    std::optional<std::string> rewritePattern;
    std::string lengthRules;
    bool canBeEmpty = false;
    bool asJson = false;
    std::vector<std::string> texts;
};

// Loads the rewrites by length from a JSON file, passing a limit of 1 MiB to the read. Parsing
// runs without exceptions, so broken JSON gives a discarded value, which is no array and ends in
// the same message as a file holding, say, an object.
std::vector<ReplaceText> ReadLengthRules(const std::string& file) {
    auto bytes = Engine::AtomicFile::Read(file, 1 << 20);
    if (!bytes)
        Fail(bytes.ErrorText());
    auto parsed = json::parse(bytes->begin(), bytes->end(), nullptr, false);
    std::vector<ReplaceText> rules;
    // An error text means failure here; an empty optional means that the rules were filled.
    std::optional<std::string> error =
        parsed.is_array() ? Engine::JsonDetail::Read(parsed, rules, "", false) : "not a JSON array";
    if (error)
        Fail(file + ": " + *error +
             " (expected [{\"lengthString\": N, \"pattern\": P, \"replacement\": R}, ...])");
    return rules;
}

// Treats each text as the input does at the end of editing: the rewrite comes first and the check
// sees its result, so a text that is invalid as typed can still pass. Invalid texts are results,
// not errors, and leave the exit code alone.
void RegexTest(const RegexOptions& o) {
    RegexInputSettings settings;
    settings.regex = o.pattern;
    settings.canNullOrEmpty = o.canBeEmpty;
    // Tests whether the option was given, not whether it has text. The two rewrite modes can't
    // meet here, as the option parser excludes the one when the other is present.
    if (o.replace) {
        settings.replaceType = ReplaceType::Simple;
        settings.replacement = *o.replace;
        settings.pattern = o.rewritePattern.value_or(o.pattern);
    } else if (!o.lengthRules.empty()) {
        settings.replaceType = ReplaceType::Length;
        settings.replaceTexts = ReadLengthRules(o.lengthRules);
    }
    // Compiled once before the loop, so a bad pattern fails before any result is printed.
    auto rules = RegexInputRules::Compile(settings);
    if (!rules)
        Fail(rules.ErrorText());
    json results = json::array();
    for (const std::string& text : o.texts) {
        std::string rewriteWhy, validWhy;
        std::string output =
            settings.replaceType == ReplaceType::None ? text : rules->Rewrite(text, &rewriteWhy);
        const bool valid = rules->IsValid(output, &validWhy);
        json row{{"text", text}, {"output", output}, {"valid", valid}};
        // A failed rewrite is reported ahead of a failed check, because the check ran on what the
        // rewrite returned.
        std::string why = !rewriteWhy.empty() ? rewriteWhy : validWhy;
        if (!why.empty())
            row["error"] = why;
        results.push_back(std::move(row));
    }
    if (o.asJson) {
        // Texts from the command line may hold bytes that are not UTF-8. The replace handler
        // prints a substitute character for them, where the default would throw.
        std::cout << results.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        return;
    }
    // The output is printed as a JSON string, quotes included, so that an empty text, trailing
    // spaces and control characters stay visible. The padding after "valid" keeps the columns
    // aligned.
    for (const json& row : results)
        std::cout << (row["valid"].get<bool>() ? "valid  " : "invalid") << "  "
                  << row["output"].dump(-1, ' ', false, json::error_handler_t::replace)
                  << (row.contains("error") ? "  (" + row["error"].get<std::string>() + ")" : "") << '\n';
}

void AddRegex(CLI::App& root) {
    CLI::App* regex = root.add_subcommand("regex", "The regular expressions of the game's form inputs");
    regex->require_subcommand(1);
    auto o = std::make_shared<RegexOptions>();
    CLI::App* test = regex->add_subcommand(
        "test",
        "Each TEXT as an input with these rules takes it at the end of editing: rewritten, then checked");
    test->add_option("--pattern", o->pattern, "the validation pattern (a match anywhere)")->required();
    auto* replace =
        test->add_option("--replace", o->replace, "rewrite every match by this replacement ($1 groups)");
    test->add_option("--rewrite-pattern", o->rewritePattern,
                     "the pattern whose matches --replace rewrites (default: --pattern)")
        ->needs(replace);
    test->add_option(
            "--length-rules", o->lengthRules,
            "JSON file of rewrites by length in UTF-16 units: [{lengthString, pattern, replacement}]")
        ->excludes(replace);
    test->add_flag("--can-be-empty", o->canBeEmpty, "the empty text is valid when the pattern matches it");
    test->add_flag("--json", o->asJson, "print one JSON array of results");
    test->add_option("TEXT", o->texts, "the texts to check")->required();
    test->callback([o] { RegexTest(*o); });
}

// Gives the fields common to both outbox commands; body and link are added for a single mail, so a
// listing doesn't carry them.
json MailJson(const Server::StoredMail& m, bool whole) {
    json j{{"id", m.id},
           {"device", m.mail.device},
           {"to", m.mail.to},
           {"subject", m.mail.subject},
           {"created_at", Server::Clock::FormatTime(m.createdAtMs)}};
    if (whole) {
        j["body"] = m.mail.body;
        j["link"] = m.mail.link;
    }
    return j;
}

void AddOutbox(CLI::App& server) {
    // One options object serves both subcommands. That works because exactly one of them is
    // accepted in a run.
    auto o = std::make_shared<Ctl::ServerCtlOptions>();
    auto to = std::make_shared<std::optional<std::string>>();
    auto id = std::make_shared<int64_t>(0);
    CLI::App* outbox = server.add_subcommand("outbox", "the mails the server stored instead of sending them");
    outbox->require_subcommand(1);

    CLI::App* list = outbox->add_subcommand("list", "the stored mails, newest first");
    list->add_option("--to", *to, "only the mails to this address");
    Ctl::AddCommon(list, *o);
    list->callback([o, to] {
        auto mails = Ctl::OpenStore(*o)->Read(
            [&](Server::SqlConnection& c) { return Server::OutboxMailer::List(c, *to); });
        json j = json::array();
        std::string text;
        for (const auto& m : mails) {
            j.push_back(MailJson(m, false));
            text += std::to_string(m.id) + "  " + Server::Clock::FormatTime(m.createdAtMs) + "  " +
                    m.mail.to + "  " + m.mail.subject + "\n";
        }
        Ctl::Print(*o, j, mails.empty() ? "no mails\n" : text);
    });

    CLI::App* show = outbox->add_subcommand("show", "one mail whole, with its link");
    show->add_option("ID", *id, "the mail's id (from outbox list)")->required();
    Ctl::AddCommon(show, *o);
    show->callback([o, id] {
        auto mail = Ctl::OpenStore(*o)->Read(
            [&](Server::SqlConnection& c) { return Server::OutboxMailer::Get(c, *id); });
        if (!mail)
            Fail("no mail " + std::to_string(*id) + " in the outbox");
        Ctl::Print(*o, MailJson(*mail, true),
                   "To: " + mail->mail.to + "\nSubject: " + mail->mail.subject +
                       "\nDate: " + Server::Clock::FormatTime(mail->createdAtMs) + "\n\n" + mail->mail.body +
                       "\nLink: " + mail->mail.link + "\n");
    });
}

// Who asks for a reveal, as the system names them; the log keeps that name.
std::string OperatorName() {
    // The order matters under sudo: USER would usually name root, while SUDO_USER names the person
    // who called it. A variable that is set but empty is skipped.
    for (const char* variable : {"SUDO_USER", "USER", "LOGNAME"})
        if (const char* name = std::getenv(variable); name && *name)
            return name;
    return "unknown";
}

void AddAccounts(CLI::App& server) {
    auto o = std::make_shared<Ctl::ServerCtlOptions>();
    auto device = std::make_shared<std::string>();
    auto reveal = std::make_shared<bool>(false);
    CLI::App* accounts = server.add_subcommand("accounts", "the registrations of devices");
    accounts->require_subcommand(1);
    CLI::App* show = accounts->add_subcommand(
        "show", "a device's registration, its personal data masked unless --reveal (each reveal is logged)");
    show->add_option("DEVICE", *device, "the device identifier")->required();
    show->add_flag("--reveal", *reveal, "show the personal data in the clear; logged with your user name");
    Ctl::AddCommon(show, *o);
    show->callback([o, device, reveal] {
        auto store = Ctl::OpenStore(*o);
        // Looked up before the reveal is handled, so a request for an unknown device ends here and
        // leaves no log entry.
        auto registration =
            store->Read([&](Server::SqlConnection& c) { return Server::Registrations::Get(c, *device); });
        if (!registration)
            Fail("no registration for device " + *device);
        const std::string who = OperatorName();
        if (*reveal) {
            // Logged before anything is shown: a reveal that cannot be logged shows nothing.
            store->Write([&](Server::SqlConnection& c) {
                Server::Reveals::Record(c, *device, who, Server::Clock::NowMs());
            });
            // Goes to standard error so that the JSON on standard output stays parseable.
            std::cerr << "tovaro ctl: reveal of " << *device << " logged for " << who << '\n';
        }
        // Read after the write above, so a reveal made by this very run is already in the count.
        auto reveals = store->Read([&](Server::SqlConnection& c) { return Server::Reveals::Of(c, *device); });
        const auto& r = *registration;
        namespace M = Server::Masking;
        // Each personal field chooses between clear and masked on its own, so a new one needs the
        // same choice here. Gender becomes a bare star, and a missing confirmation time becomes a
        // JSON null.
        json j{{"device", r.device},
               {"name", *reveal ? r.name : M::Name(r.name)},
               {"email", *reveal ? r.email : M::Email(r.email)},
               {"postal_code", *reveal ? r.cep : M::Cep(r.cep)},
               {"birth_date", *reveal ? r.birthDate : M::BirthDate(r.birthDate)},
               {"gender", *reveal ? r.gender : "*"},
               {"confirmed", r.confirmedAtMs.has_value()},
               {"confirmed_at", r.confirmedAtMs ? json(Server::Clock::FormatTime(*r.confirmedAtMs)) : json()},
               {"registered_at", Server::Clock::FormatTime(r.createdAtMs)},
               {"updated_at", Server::Clock::FormatTime(r.updatedAtMs)},
               {"revealed", *reveal},
               {"reveals", reveals.size()}};
        // Built from the values already chosen for the JSON, so the text can't show in clear what
        // the JSON masks. The confirmation time is read as a string only when there is one, as the
        // JSON null would throw.
        std::string text = "device " + r.device + "\n  name " + j["name"].get<std::string>() + "\n  email " +
                           j["email"].get<std::string>() + "\n  postal code " +
                           j["postal_code"].get<std::string>() + "\n  birth date " +
                           j["birth_date"].get<std::string>() + "\n  gender " +
                           j["gender"].get<std::string>() + "\n  e-mail " +
                           (r.confirmedAtMs ? "confirmed " + j["confirmed_at"].get<std::string>()
                                            : std::string("not confirmed")) +
                           "\n  reveals logged: " + std::to_string(reveals.size()) + "\n";
        Ctl::Print(*o, j, text);
    });
}

// These constants do their work in their constructors during static initialisation, handing over
// functions that are given the root command later.
const Ctl::RegisterCommandGroup registerRegex([](CLI::App& root) { AddRegex(root); });
const Ctl::RegisterCommandGroup registerAccounts([](CLI::App& root) {
    CLI::App* server = Ctl::ServerCommand(root);
    AddOutbox(*server);
    AddAccounts(*server);
});

} // namespace
