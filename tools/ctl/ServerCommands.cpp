// `tovaro ctl server ...`: operators' view of the server's ledger, devices and system status, on its
// database; and the clock of a running test server, through its operator listener.
#include "common/PercentEncoding.h"
#include "server/clock/Clock.h"
#include "server/ledger/Ledger.h"
#include "server/operator/OperatorGate.h"
#include "server/redeem/Redemptions.h"
#include "server/store/PostgresConnection.h"
#include "server/store/SqliteConnection.h"
#include "server/store/Store.h"
#include "server/store/StoreChecks.h"
#include "tools/ctl/CommandRegistry.h"
#include "tools/ctl/EventCommands.h"
#include "tools/ctl/PackCommands.h"
#include "tools/ctl/RecordCommands.h"
#include "tools/ctl/RedeemCommands.h"
#include "tools/ctl/ReferralCommands.h"
#include "tools/ctl/ServerCtl.h"

#include <CLI/CLI.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using nlohmann::json;
using namespace Server;

using Ctl::AddCommon;
using Ctl::OpenStore;
using Ctl::Print;
using Ctl::ServerCtlOptions;

// Used for a single device and for the list of largest balances, so both print the same keys.
json DeviceJson(const DeviceRecord& d) {
    json j{{"device", d.device},     {"balance", d.balance}, {"last_level", d.lastLevel},
           {"sessions", d.sessions}, {"entries", d.entries}, {"invite_code", d.inviteCode}};
    // The three reported values are optional. Null says that the record has none, which is
    // different from a reported 0, and the key is present either way.
    j["reported_points"] = d.reportedPoints ? json(*d.reportedPoints) : json(nullptr);
    j["daily_reward_day"] = d.dailyRewardDay ? json(*d.dailyRewardDay) : json(nullptr);
    j["reported_level"] = d.reportedLevel ? json(*d.reportedLevel) : json(nullptr);
    return j;
}

// The operator's sign-in token that the server on this port wrote, or why it cannot be read.
std::string OperatorToken(uint16_t port, const std::string& tokenFile) {
    // Without an explicit file the path is derived from the port, so servers on different ports
    // can have their own tokens.
    const std::filesystem::path file =
        tokenFile.empty() ? OperatorGate::DefaultTokenFile(port) : std::filesystem::path(tokenFile);
    std::ifstream in(file);
    std::string token;
    // The token is the first line of the file and later lines are ignored. A missing file, an
    // empty file and an empty first line all end in the same error, which names the path tried.
    if (!in || !std::getline(in, token) || token.empty())
        throw std::runtime_error("cannot read the operator token in '" + file.string() +
                                 "' (the server writes it at start; give --token-file if it was named)");
    return token;
}

// One form POST to the operator listener of a running server on this machine, signed with the operator's
// token; the reply's JSON, or why not.
json PostOperator(uint16_t port, const std::string& token, const std::string& path, const std::string& form) {
    namespace asio = boost::asio;
    namespace http = boost::beast::http;
    asio::io_context ioc;
    boost::beast::tcp_stream stream(ioc);
    stream.expires_after(std::chrono::seconds(10));
    boost::system::error_code ec;
    // The address is fixed to loopback, so the token is not sent to another machine. The overload
    // with an error code is used so that a refused connection can be explained with a hint about
    // --operator-port.
    stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), port), ec);
    if (ec)
        throw std::runtime_error("no operator listener on 127.0.0.1:" + std::to_string(port) + " (" +
                                 ec.message() + "): start the server with --operator-port");
    // The 11 is how Beast writes HTTP/1.1, a version that requires the Host header set below.
    http::request<http::string_body> req{http::verb::post, path, 11};
    req.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    req.set(http::field::content_type, "application/x-www-form-urlencoded");
    req.set(http::field::authorization, "Bearer " + token);
    // The form is sent as it is, so the caller has to percent-encode the values in it.
    req.body() = form;
    // Sets the Content-Length from the body, so it has to come after the body is assigned.
    req.prepare_payload();
    // This call and the read below use the throwing overloads: a broken connection leaves as an
    // exception from Beast, not as one of the messages written here.
    http::write(stream, req);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> res;
    http::read(stream, buffer, res);
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of
    // throwing, so an error status with a plain text body still reaches the report below.
    json reply = json::parse(res.body(), nullptr, false);
    // Prefers the server's own words. A 403 with {"error":"no"} gives "refused: no", and a 502
    // with an HTML page gives "refused: HTTP 502". Indexing an object that lacks the key inserts a
    // null, which is no string, so that case falls back to the status too.
    if (res.result_int() != 200)
        throw std::runtime_error("refused: " + (reply.is_object() && reply["error"].is_string()
                                                    ? reply["error"].get<std::string>()
                                                    : "HTTP " + std::to_string(res.result_int())));
    return reply;
}

// Unlike the ledger commands this one opens no database: the clock belongs to the running server
// process, so the commands reach it over the operator listener and take a port instead of the
// store options.
void AddClock(CLI::App& server) {
    auto port = std::make_shared<uint16_t>(0);
    auto asJson = std::make_shared<bool>(false);
    auto time = std::make_shared<std::string>();
    auto tokenFile = std::make_shared<std::string>();
    CLI::App* clock = server.add_subcommand(
        "clock", "move the clock of a running server started with --test-clock (tests only)");
    clock->require_subcommand(1);
    // Adds the options that set and clear share, bound to the same variables. It captures by
    // reference, which is fine because it is called just within this function.
    auto common = [&](CLI::App* cmd) {
        cmd->add_option("--operator-port", *port, "the server's --operator-port")->required();
        cmd->add_flag("--json", *asJson, "print JSON");
        cmd->add_option("--token-file", *tokenFile,
                        "the server's --operator-token-file (default: operator-token-PORT in the data home)");
    };
    CLI::App* set =
        clock->add_subcommand("set", "the server's clock reads TIME from now on and runs on from it");
    set->add_option("TIME", *time, "2026-03-01T12:00:00Z, or milliseconds since 1970")->required();
    common(set);
    CLI::App* clear = clock->add_subcommand("clear", "the server's clock is the system's again");
    common(clear);
    // Copied into both callbacks, and so holds the flag by shared_ptr. The defaults given to
    // value() cover a reply object without those keys: it prints "?" as the time and "(system)".
    auto print = [asJson](const json& reply) {
        if (*asJson)
            std::cout << reply.dump(2) << '\n';
        else
            std::cout << "server clock: " << reply.value("now", std::string("?"))
                      << (reply.value("set", false) ? " (set)" : " (system)") << '\n';
    };
    set->callback([port, time, tokenFile, print] {
        // Checks the time locally, so a typing mistake is reported before the token file is read
        // or the server contacted.
        if (!Clock::ParseTime(*time))
            throw std::runtime_error("'" + *time +
                                     "' is not a time written 2026-03-01T12:00:00Z or milliseconds");
        // Sends the text as typed, not the parsed number, so the server does its own parsing. It
        // is encoded because characters such as + and & have a meaning of their own in a form. The
        // token is read while the arguments are evaluated, before any connection is tried.
        print(PostOperator(*port, OperatorToken(*port, *tokenFile), "/operator/clock",
                           "time=" + Common::PercentEncoding::Encode(*time)));
    });
    clear->callback([port, tokenFile, print] {
        print(PostOperator(*port, OperatorToken(*port, *tokenFile), "/operator/clock/clear", ""));
    });
}

// Adds the whole ledger side of the server command. One options object and one device string are
// bound to several commands below, and the command named on the line fills them; the callbacks
// keep them alive after this function returns.
void Register(CLI::App& root) {
    auto o = std::make_shared<ServerCtlOptions>();
    CLI::App* server = Ctl::ServerCommand(root);

    AddClock(*server);
    Ctl::AddServerPackCommands(*server);
    Ctl::AddServerRecordCommands(*server);
    Ctl::AddServerRedeemCommands(*server);
    Ctl::AddServerReferralCommands(*server);
    Ctl::AddServerEventCommands(*server);

    auto device = std::make_shared<std::string>();
    CLI::App* balance = server->add_subcommand("balance", "the ledger balance of one device");
    balance->add_option("DEVICE", *device, "device identifier")->required();
    AddCommon(balance, *o);
    balance->callback([o, device] {
        auto store = OpenStore(*o);
        auto record = store->Read([&](SqlConnection& c) { return Ledger::Device(c, *device); });
        // An unknown device is an error here, so it cannot be mistaken for one with a balance of
        // 0.
        if (!record)
            throw std::runtime_error("no device '" + *device + "' in the ledger");
        Print(*o, DeviceJson(*record),
              record->device + ": " + std::to_string(record->balance) + " points, level " +
                  std::to_string(record->lastLevel) + ", " + std::to_string(record->entries) + " entries\n");
    });

    auto limit = std::make_shared<int64_t>(50);
    CLI::App* ledger = server->add_subcommand("ledger", "the latest entries of one device");
    ledger->add_option("DEVICE", *device, "device identifier")->required();
    ledger->add_option("--limit", *limit, "entries at most")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    AddCommon(ledger, *o);
    ledger->callback([o, device, limit] {
        auto store = OpenStore(*o);
        auto entries = store->Read([&](SqlConnection& c) { return Ledger::Entries(c, *device, *limit); });
        json list = json::array();
        std::string text;
        // The JSON has both the requested and the booked amount of an entry, while the text shows
        // the booked one alone.
        for (const auto& e : entries) {
            list.push_back({{"id", e.id},
                            {"type", e.type},
                            {"requested", e.requested},
                            {"booked", e.booked},
                            {"source", e.source},
                            {"reason", e.reason},
                            {"time_ms", e.createdAtMs}});
            text += std::to_string(e.id) + "  " + e.type + "  " + std::to_string(e.booked) + "  " + e.source +
                    (e.reason.empty() ? "" : "  " + e.reason) + "\n";
        }
        // An empty result is not an error, so a device without entries prints "no entries" and the
        // command succeeds, unlike balance.
        Print(*o, list, text.empty() ? "no entries\n" : text);
    });

    auto amount = std::make_shared<int64_t>(0);
    auto reason = std::make_shared<std::string>();
    // Registers two commands from one body. They differ in the help, the entry type and the sign
    // of the amount.
    for (const char* name : {"credit", "debit"}) {
        bool credit = std::string(name) == "credit";
        CLI::App* cmd = server->add_subcommand(name, credit ? "credit a device, booked as an operator entry"
                                                            : "debit a device, booked as an operator entry");
        cmd->add_option("DEVICE", *device, "device identifier")->required();
        // Taken as a positive number for both commands; the direction comes from the command's
        // name, so a negative amount is refused at parsing and cannot turn a debit into a credit.
        cmd->add_option("AMOUNT", *amount, "points, a positive number")
            ->required()
            ->check(CLI::Range(1, INT32_MAX));
        cmd->add_option("--reason", *reason, "why, kept with the entry")
            ->required()
            ->check([](const std::string& r) {
                // CLI11 takes an empty string from a check as success and other text as the error.
                // The comparison binds tighter than the conditional, so both tests choose between
                // the two strings. size() counts bytes, so accented letters use up more than one.
                return r.empty() || r.size() > 500 ? "1 to 500 characters" : "";
            });
        AddCommon(cmd, *o);
        // credit is captured by value, so each command keeps its own direction, while the pointers
        // to the device, amount and reason are common to both.
        cmd->callback([o, device, amount, reason, credit] {
            // Tested in the callback before the store is opened; the required() above is met by an
            // empty argument too, so the empty case is caught here.
            if (device->empty() || device->size() > 128)
                throw std::runtime_error("the device identifier must have 1 to 128 characters");
            auto store = OpenStore(*o);
            LedgerResult result;
            // The sign is applied here: "debit D 50" asks for -50. The amount is 64-bit and at
            // most INT32_MAX, so negating it cannot overflow.
            LedgerRequest request{*device, credit ? Ledger::kOperatorCredit : Ledger::kOperatorDebit,
                                  credit ? *amount : -*amount, "operator", *reason};
            // Book reports a refusal in its result rather than by throwing, so the result is
            // carried out of the closure and tested afterwards.
            store->Write([&](SqlConnection& c) { result = Ledger::Book(c, EntryRules{}, request); });
            // The balance is part of the message, so an operator sees at once what the device had
            // when the booking was refused.
            if (!result.Success())
                throw std::runtime_error("refused: " + result.error + " (balance " +
                                         std::to_string(result.balance) + ")");
            // Prints what the ledger booked and not the amount typed, so the output reflects the
            // ledger's answer.
            Print(*o,
                  json{{"device", *device},
                       {"booked", result.booked},
                       {"balance", result.balance},
                       {"entry", result.entryId}},
                  "booked " + std::to_string(result.booked) + ", balance " + std::to_string(result.balance) +
                      "\n");
        });
    }

    CLI::App* status = server->add_subcommand("status", "the system status the game shows");
    status->require_subcommand(1);
    auto kind = std::make_shared<std::string>();
    auto title = std::make_shared<std::string>();
    auto text = std::make_shared<std::string>();
    CLI::App* set = status->add_subcommand("set", "show a warning in the game");
    set->add_option("TYPE", *kind, "maintenance, slow_system or default")
        ->required()
        ->check(CLI::IsMember({"maintenance", "slow_system", "default"}));
    set->add_option("--title", *title, "title of the warning")->required();
    set->add_option("--text", *text, "text of the warning")->required();
    AddCommon(set, *o);
    set->callback([o, kind, title, text] {
        auto store = OpenStore(*o);
        SystemStatusRecord record{true, *kind, *title, *text};
        store->Write([&](SqlConnection& c) { Ledger::SetSystemStatus(c, record); });
        // In this JSON success tells whether a warning is on show, not whether the command worked:
        // clear prints false after a write that went through.
        Print(*o, json{{"success", true}, {"type", *kind}, {"data", {{"title", *title}, {"text", *text}}}},
              "status set: " + *kind + "\n");
    });
    CLI::App* clear = status->add_subcommand("clear", "stop showing the warning");
    AddCommon(clear, *o);
    clear->callback([o] {
        auto store = OpenStore(*o);
        // Clearing goes through the same call as setting, with a default-constructed record in
        // place of a filled one.
        store->Write([&](SqlConnection& c) { Ledger::SetSystemStatus(c, SystemStatusRecord{}); });
        Print(*o, json{{"success", false}}, "status cleared\n");
    });

    auto top = std::make_shared<int64_t>(20);
    CLI::App* devices = server->add_subcommand("devices", "devices with the largest balances");
    devices->add_option("--top", *top, "how many")->check(CLI::Range(1, 100000))->capture_default_str();
    AddCommon(devices, *o);
    devices->callback([o, top] {
        auto store = OpenStore(*o);
        // The rows are printed in the order TopDevices returns them; nothing is sorted here.
        auto list = store->Read([&](SqlConnection& c) { return Ledger::TopDevices(c, *top); });
        json j = json::array();
        std::string out;
        for (const auto& d : list) {
            j.push_back(DeviceJson(d));
            out +=
                d.device + "  " + std::to_string(d.balance) + "  level " + std::to_string(d.lastLevel) + "\n";
        }
        Print(*o, j, out.empty() ? "no devices\n" : out);
    });

    CLI::App* stats = server->add_subcommand("stats", "totals of the ledger, and its consistency");
    AddCommon(stats, *o);
    stats->callback([o] {
        auto store = OpenStore(*o);
        // Takes the totals and the list of inconsistent devices in one Read, so both parts of the
        // report come from the same visit to the database.
        auto [s, bad] = store->Read([](SqlConnection& c) {
            return std::pair{Ledger::Stats(c), Ledger::Inconsistencies(c)};
        });
        json j{{"devices", s.devices},
               {"entries", s.entries},
               {"total_balance", s.totalBalance},
               {"credited", s.credited},
               {"debited", s.debited},
               {"pending_debits", s.pendingDebits},
               {"pending_credits", s.pendingCredits},
               {"inconsistent_devices", bad}};
        // The text gives the number of inconsistent devices, and the JSON lists them.
        Print(*o, j,
              std::to_string(s.devices) + " devices, " + std::to_string(s.entries) + " entries, balance " +
                  std::to_string(s.totalBalance) + " (credited " + std::to_string(s.credited) + ", debited " +
                  std::to_string(s.debited) + "), pending debits " + std::to_string(s.pendingDebits) +
                  ", pending credits " + std::to_string(s.pendingCredits) + ", " +
                  std::to_string(bad.size()) + " inconsistent devices\n");
        // Comes after the printing on purpose: the totals are still shown, and the command then
        // ends in an error that a script can notice.
        if (!bad.empty())
            throw std::runtime_error("some balances differ from the sum of their entries");
    });

    CLI::App* check = server->add_subcommand(
        "check",
        "the database's full integrity check and the ledger's own rules: every balance is the sum of "
        "its entries, no one-off entry is booked twice, every redemption has its debit and, rejected, one "
        "refund, and every money account is the sum of its entries");
    AddCommon(check, *o);
    check->callback([o] {
        // With PostgreSQL there is no file to look for. Otherwise a mistyped path, or a directory,
        // is reported as a missing database and not as a damaged one.
        if (o->postgres.empty() && !std::filesystem::is_regular_file(o->db))
            throw std::runtime_error("no database at '" + o->db + "'");
        // Straight on a connection: opening the store would migrate, and a damaged file must not be written.
        std::unique_ptr<SqlConnection> conn;
        // Collects the damage found. Whether it is empty decides below if the ledger's rules are
        // tested at all.
        std::vector<std::string> pages;
        // A database too damaged to open or to query raises SqlError, which is recorded as one
        // more problem, so it is reported in the same form as those that PageProblems finds.
        try {
            if (o->postgres.empty())
                conn = std::make_unique<SqliteConnection>(o->db);
            else
                conn = std::make_unique<PostgresConnection>(o->postgres);
            pages = StoreChecks::PageProblems(*conn, false);
        } catch (const SqlError& e) {
            pages.push_back(e.what());
        }
        std::vector<std::string> balances, repeated, redemptions;
        // Rules tested on damaged pages would prove nothing, so they wait for a sound database.
        // The test also guards the pointer: if the connection could not be opened, conn is null
        // and pages holds the error.
        if (pages.empty()) {
            balances = Ledger::Inconsistencies(*conn);
            repeated = Ledger::RepeatedOneOffs(*conn);
            redemptions = Redemptions::Inconsistencies(*conn);
        }
        // When pages is not empty, the three other arrays are empty because their checks were
        // skipped, not because they passed.
        json j{{"pages", pages},
               {"inconsistent_devices", balances},
               {"repeated_one_offs", repeated},
               {"redemptions", redemptions}};
        std::string out;
        for (const std::string& p : pages)
            out += "damaged: " + p + "\n";
        for (const std::string& d : balances)
            out += "balance differs from its entries: " + d + "\n";
        for (const std::string& r : repeated)
            out += "one-off entry booked twice: " + r + "\n";
        // Printed without a prefix, unlike the lists above, so each string has to explain itself.
        for (const std::string& r : redemptions)
            out += r + "\n";
        const bool sound = pages.empty() && balances.empty() && repeated.empty() && redemptions.empty();
        Print(*o, j, sound ? "ok: the pages are sound, every balance is the sum of its entries\n" : out);
        // The full report is printed first, then the command fails. Damage takes precedence in the
        // message, since the rules were not tested in that case.
        if (!sound)
            throw std::runtime_error(pages.empty() ? "the ledger breaks its rules"
                                                   : "the database is damaged");
    });

    auto backupFile = std::make_shared<std::string>();
    CLI::App* backup = server->add_subcommand(
        "backup", "a consistent copy of the SQLite database into a new FILE, safe while the server runs "
                  "(for PostgreSQL use pg_dump)");
    AddCommon(backup, *o);
    backup->add_option("FILE", *backupFile, "the new file")->required();
    backup->callback([o, backupFile] {
        // Comes before the file test, so with a PostgreSQL connection the operator is pointed to
        // pg_dump and not told of a missing SQLite file.
        if (!o->postgres.empty())
            throw std::runtime_error("a PostgreSQL ledger is backed up with PostgreSQL's own pg_dump");
        if (!std::filesystem::is_regular_file(o->db))
            throw std::runtime_error("no database at '" + o->db + "'");
        // Opened as a plain connection, as in check, and not through OpenStore, which would
        // migrate; the source is copied with the schema it has.
        SqliteConnection source(o->db);
        source.BackupTo(*backupFile);
        Print(*o, json{{"backup", *backupFile}}, "backed up '" + o->db + "' to '" + *backupFile + "'\n");
    });
}

// Registers this group during static initialisation, as the remote commands do with theirs. Both
// Register functions ask ServerCommand for the server command, so neither has to run before the
// other.
const Ctl::RegisterCommandGroup registration{Register};

} // namespace
