// tovaro-server: the substitute web API server of the game, on loopback by default.
#include "server/ServerApp.h"
#include "server/clock/Clock.h"
#include "server/events/EventCalendar.h"
#include "server/ledger/ShippedLevels.h"
#include "server/log/Log.h"
#include "server/redeem/Catalogue.h"

#include "common/DataHome.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

// Parses the options into plain locals, checks and converts them into ServerOptions, and only then
// builds and runs the server. Exit codes: 2 for a setting that cannot be used, 1 for an exception
// while the server is built, started or run, 0 after a normal stop; CLI11 picks its own code for a
// parse error.
int main(int argc, char** argv) {
    Server::ServerOptions options;
    // Set before the options are declared, because capture_default_str copies the value at that
    // moment into the help text.
    options.store.sqlitePath = Common::DefaultServerDatabase().string();
    std::string accessLog = "-";
    std::string levelsFolder;
    std::string catalogueFile;
    Server::LedgerSettings ledger;
    // An int, not the uint16_t it ends up as, so the range check sees the number as typed: 70000
    // is rejected instead of wrapping to 4464.
    int port = 8765;
    int readDeadlineMs = 10000;
    // -1 stands for "not given", since 0 is a valid request for a free port.
    int operatorPort = -1;
    bool testClock = false;
    std::string eventZone = Server::EventCalendar::kDefaultZone;

    CLI::App app{"Tovaro substitute web API server"};
    app.add_option("--port", port, "TCP port (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--bind", options.http.bind, "address to listen on")->capture_default_str();
    app.add_option("--db", options.store.sqlitePath,
                   "SQLite database file (default: server.db in the data home, $TOVARO_DATA_HOME or "
                   "~/.local/share/tovaro)")
        ->capture_default_str();
    app.add_option("--postgres", options.store.postgres,
                   "libpq connection string; the password belongs in PGPASSWORD or ~/.pgpass, not here");
    // The option is kept in a variable so that needs() can name it: CLI11 then rejects
    // --operator-token-file or --test-clock when --operator-port is missing.
    auto* operatorOption =
        app.add_option(
               "--operator-port", operatorPort,
               "port of the operator pages, always on 127.0.0.1 (0 picks a free one); none without it")
            ->check(CLI::Range(0, 65535));
    std::string tokenFile;
    app.add_option("--operator-token-file", tokenFile,
                   "where the operator pages' sign-in token is written, readable by its owner only (default: "
                   "operator-token-PORT in the data home)")
        ->needs(operatorOption);
    app.add_flag("--test-clock", testClock,
                 "let `tovaro ctl server clock set` move this server's clock (tests only)")
        ->needs(operatorOption);
    app.add_option("--threads", options.http.threads, "I/O threads")->check(CLI::Range(1, 64));
    app.add_option("--max-connections", options.http.maxConnections, "open connections at most")
        ->check(CLI::Range(1, 100000));
    app.add_option("--read-deadline-ms", readDeadlineMs, "time allowed to send one whole request")
        ->check(CLI::Range(100, 600000));
    app.add_option("--access-log", accessLog, "access log file, '-' for standard error, 'off' for none");
    app.add_option(
        "--levels", levelsFolder,
        "folder of the shipped Level_N.json files whose first wins book points (default: the game's "
        "data/Levels, found from $TOVARO_DATA or above the program)");
    app.add_option(
        "--redeem-catalogue", catalogueFile,
        "the redemption price list (default: data/Redeem/Catalogue.json beside the levels folder)");
    app.add_option("--replay-gains-per-day", ledger.replayGainsPerDay,
                   "replay gains a device that has won every level may book per day")
        ->check(CLI::Range(0, 1000))
        ->capture_default_str();
    app.add_option("--pack-bytes-per-second", options.packDelivery.bytesPerSecond,
                   "send level packs at about this rate, for demos and tests (0: at full speed)")
        ->check(CLI::Range(0, 1000000000));
    app.add_option("--site-host", options.account.siteHost,
                   "scheme, host and prefix of the site that confirmation links open (default: this server's "
                   "own /site)");
    // The upper limit is 24 * 30 = 720 hours, or 30 days.
    app.add_option("--confirm-hours", options.account.confirmHours, "hours a confirmation link holds")
        ->check(CLI::Range(1, 24 * 30))
        ->capture_default_str();
    app.add_option("--mails-per-address", options.account.mailsPerAddressPerDay,
                   "confirmation mails at most to one address in 24 hours")
        ->check(CLI::Range(0, 1000))
        ->capture_default_str();
    app.add_option("--mails-per-device", options.account.mailsPerDevicePerDay,
                   "confirmation mails at most for one device in 24 hours")
        ->check(CLI::Range(0, 1000))
        ->capture_default_str();
    app.add_option(
        "--postback-keys", options.postbackKeys,
        "the keys of signed ad, offer and AdGate callbacks (default: postback-keys.json beside the "
        "database, made when missing)");
    app.add_option("--event-time-zone", eventZone,
                   "time zone whose dates the daily challenges and event days follow")
        ->capture_default_str();
    app.add_option("--busy-timeout-ms", options.store.busyTimeoutMs, "SQLite lock wait")
        ->check(CLI::Range(0, 600000));
    // The macro returns from main by itself on a parse error and also for --help, so nothing below
    // runs in either case.
    CLI11_PARSE(app, argc, argv);
    // A PostgreSQL connection string takes precedence: the SQLite path, which always holds at
    // least its default, then needs no folder.
    if (options.store.postgres.empty()) {
        // The data home may not exist yet on a fresh machine; a named folder that is missing stays an error.
        const std::filesystem::path db = options.store.sqlitePath;
        // Compares paths, not whether --db was given, so naming the default path by hand also gets
        // its folder created.
        if (db == Common::DefaultServerDatabase()) {
            std::error_code ignored;
            std::filesystem::create_directories(db.parent_path(), ignored);
        }
    }
    // The narrowing casts here and below lose nothing, as the range checks have already held both
    // ports to 0..65535.
    options.http.port = static_cast<uint16_t>(port);
    options.http.readDeadline = std::chrono::milliseconds(readDeadlineMs);
    // Left unset when the port is still -1, which is how the server learns that no operator pages
    // are wanted.
    if (operatorPort >= 0)
        options.operatorPort = static_cast<uint16_t>(operatorPort);
    if (testClock)
        Server::Clock::AllowSetting();
    if (!tokenFile.empty())
        options.operatorTokenFile = tokenFile;
    // Before any thread starts: the zone is the C library's, for the whole process.
    if (std::string error = Server::EventCalendar::UseZone(eventZone); !error.empty()) {
        // UseZone hands back an error text, empty on success, so a zone it does not accept stops
        // the program here.
        Server::Log::Error(error);
        return 2;
    }

    std::FILE* logFile = nullptr;
    // Three cases: "off" sets a null file, "-" matches neither branch and leaves the option's
    // default in place, and anything else is opened as a path.
    if (accessLog == "off") {
        options.http.accessLog = nullptr;
    } else if (accessLog != "-") {
        // Append mode keeps the lines of earlier runs.
        logFile = std::fopen(accessLog.c_str(), "a");
        if (!logFile) {
            Server::Log::Error("cannot open access log '" + accessLog + "'");
            return 2;
        }
        options.http.accessLog = logFile;
    }
    // A folder named with --levels wins; the search runs only without one, and the string stays
    // empty if it finds nothing.
    if (levelsFolder.empty())
        if (auto found = Server::ShippedLevels::FindFolder())
            levelsFolder = found->string();
    // Count would look for Level_1.json relative to the working folder if given an empty path, so
    // an empty name is taken as 0 levels directly.
    ledger.levelCount = levelsFolder.empty() ? 0 : Server::ShippedLevels::Count(levelsFolder);
    // Zero levels means a wrong or empty folder; starting anyway would leave no level whose win
    // could be booked.
    if (ledger.levelCount == 0) {
        Server::Log::Error("no Level_1.json in '" +
                           (levelsFolder.empty() ? std::string("data/Levels") : levelsFolder) +
                           "': give the shipped levels with --levels FOLDER");
        return 2;
    }
    // Built only now because the rules are made from the settings, whose levelCount was just
    // filled in.
    options.rules = Server::EntryRules(ledger);
    // A levels folder of a test has no price list beside it: the game's own then serves.
    for (auto levels :
         {std::optional<std::filesystem::path>(levelsFolder), Server::ShippedLevels::FindFolder()})
        if (catalogueFile.empty() && levels)
            if (auto found = Server::Catalogue::FindFile(*levels))
                catalogueFile = found->string();
    // Still empty only when no file was named and neither folder tried above led to one. A file
    // named with --redeem-catalogue skips that search and goes straight to Load.
    if (catalogueFile.empty()) {
        Server::Log::Error("no data/Redeem/Catalogue.json beside '" + levelsFolder +
                           "': give the redemption price list with --redeem-catalogue FILE");
        return 2;
    }
    auto catalogue = Server::Catalogue::Load(catalogueFile);
    if (!catalogue) {
        Server::Log::Error(catalogue.ErrorText());
        return 2;
    }
    // Has to be in the options before ServerApp is built from them below.
    options.redeem.catalogue = *catalogue;

    // The server lives inside this block, so it is destroyed before the access log it writes to is
    // closed further down.
    try {
        Server::ServerApp server(options);
        // The port actually bound, which differs from the option when --port is 0; the listening
        // line prints this one, so whoever started the server can read it there.
        uint16_t bound = server.Start();
        // Before the listening line, which tells a waiting test or script that the server is up.
        if (server.OperatorPort())
            Server::Log::Info("operator pages on http://127.0.0.1:" + std::to_string(server.OperatorPort()) +
                              (testClock ? " (test clock)" : "") + ", sign-in token in " +
                              server.OperatorTokenFile().string());
        Server::Log::Info("listening on http://" + options.http.bind + ":" + std::to_string(bound) + " (" +
                          options.store.Describe() + ", " + std::to_string(ledger.levelCount) + " levels)");
        // Control stays here while the server runs; "stopped" is logged only if Run returns
        // without throwing.
        server.Run(true);
        Server::Log::Info("stopped");
    } catch (const std::exception& e) {
        Server::Log::Error(e.what());
        return 1;
    }
    // Null for "-" and "off", so only a file opened here is closed here.
    if (logFile)
        std::fclose(logFile);
    return 0;
}
