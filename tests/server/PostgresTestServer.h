// Starts a throw-away PostgreSQL cluster in a temp folder for the tests, or says why it cannot.
#pragma once

#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

namespace ServerTest {

// Runs a private PostgreSQL cluster through shell commands. Shared starts it once per process by
// way of Start, which finds the binaries, prepares a folder, runs initdb and launches the server;
// NewDatabase then returns a connection string for a new, empty database. Clients connect through
// a Unix socket in the cluster's folder. The destructor stops the server before it deletes that
// folder.
class PostgresTestServer {
public:
    // One cluster per test process, started on first use and stopped at exit.
    static PostgresTestServer* Shared(std::string& whyNot) {
        static std::once_flag once;
        static std::unique_ptr<PostgresTestServer> instance;
        static std::string reason;
        // Runs once even if the start fails: later callers get null and the same reason without
        // another attempt. Callers that arrive during the start wait for it to finish.
        std::call_once(once, [] {
            auto server = std::make_unique<PostgresTestServer>();
            if (server->Start(reason))
                instance = std::move(server);
        });
        whyNot = reason;
        return instance.get();
    }

    ~PostgresTestServer() {
        // Immediate mode skips the orderly shutdown, which is fine for data that is deleted next.
        if (started)
            Run(PgCtl() + " -D '" + data.string() + "' -m immediate stop >/dev/null 2>&1");
        // The overload with an error code is used so that a failed removal doesn't throw out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A fresh database in the cluster, so each test starts empty.
    std::string NewDatabase() {
        // Gives t1, t2 and so on. The counter is a plain int, so calls must not overlap.
        std::string name = "t" + std::to_string(++databases);
        Run(Bin("createdb") + " -h '" + root.string() + "' -p " + std::to_string(port) + " -U postgres " +
            name);
        // libpq takes a host that begins with a slash as the folder of the Unix socket; the port
        // is part of the socket's file name.
        return "host=" + root.string() + " port=" + std::to_string(port) + " user=postgres dbname=" + name;
    }

private:
    static std::string FindBin() {
        // Newest first, so the highest installed version in the list wins. A folder counts if it
        // has both initdb and pg_ctl.
        for (const char* version : {"17", "16", "15", "14", "13"}) {
            std::filesystem::path dir = std::string("/usr/lib/postgresql/") + version + "/bin";
            if (std::filesystem::exists(dir / "initdb") && std::filesystem::exists(dir / "pg_ctl"))
                return dir.string();
        }
        return {};
    }
    // As root, initdb becomes: runuser -u postgres -- '/usr/lib/postgresql/16/bin/initdb'. The
    // quotes cover the path alone, so arguments can be appended.
    std::string Bin(const std::string& name) const { return AsPostgres() + "'" + bin + "/" + name + "'"; }
    std::string PgCtl() const { return Bin("pg_ctl"); }
    // PostgreSQL refuses to run as root; the cluster then belongs to the postgres user.
    static std::string AsPostgres() { return geteuid() == 0 ? "runuser -u postgres -- " : ""; }
    static int Run(const std::string& command) { return std::system(command.c_str()); }

    bool Start(std::string& whyNot) {
        bin = FindBin();
        if (bin.empty()) {
            whyNot = "PostgreSQL server binaries not found under /usr/lib/postgresql (run ./tovaro setup)";
            return false;
        }
        // The process id keeps test processes that run side by side apart. A folder left by an
        // earlier process with the same id is removed first, because initdb refuses a data folder
        // that isn't empty.
        root = std::filesystem::temp_directory_path() / ("tovaro-pg-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        data = root / "data";
        // As root, this process has just created the folder, so it must change owner before initdb
        // writes to it as postgres.
        if (geteuid() == 0 && Run("chown postgres '" + root.string() + "'") != 0) {
            whyNot = "cannot give the test cluster folder to the postgres user";
            return false;
        }
        if (Run(Bin("initdb") + " -D '" + data.string() + "' -U postgres -A trust --no-sync >'" +
                root.string() + "/initdb.log' 2>&1") != 0) {
            whyNot = "initdb failed, see " + root.string() + "/initdb.log";
            return false;
        }
        // Falls between 20000 and 39999: process id 45678 gives 25678. The server opens no TCP
        // port, since listen_addresses is empty, so the number just names the socket.
        port = 20000 + static_cast<int>(getpid() % 20000);
        std::string options = "-k '" + root.string() + "' -p " + std::to_string(port) +
                              " -c listen_addresses='' -c fsync=off -c max_connections=200";
        // With -w, pg_ctl returns once the server accepts connections or 30 seconds have passed,
        // so databases can be created right after Start. The options contain single quotes and are
        // therefore wrapped in double quotes.
        if (Run(PgCtl() + " -D '" + data.string() + "' -o \"" + options + "\" -l '" + root.string() +
                "/server.log' -w -t 30 start >/dev/null 2>&1") != 0) {
            whyNot = "the test PostgreSQL did not start, see " + root.string() + "/server.log";
            return false;
        }
        // Set last, so the destructor doesn't try to stop a server that never started.
        started = true;
        return true;
    }

    std::string bin;
    std::filesystem::path root, data;
    int port = 0;
    int databases = 0;
    bool started = false;
};

} // namespace ServerTest
