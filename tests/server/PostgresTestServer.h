// Starts a throw-away PostgreSQL cluster in a temp folder for the tests, or says why it cannot.
#pragma once

#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace ServerTest {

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
        if (started)
            RunPg("pg_ctl", {"-D", data.string(), "-m", "immediate", "stop"});
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A fresh database in the cluster, so each test starts empty.
    std::string NewDatabase() {
        std::string name = "t" + std::to_string(++databases);
        RunPg("createdb", {"-h", root.string(), "-p", std::to_string(port), "-U", "postgres", name});
        return "host=" + root.string() + " port=" + std::to_string(port) + " user=postgres dbname=" + name;
    }

private:
    static std::string FindBin() {
        for (const char* version : {"17", "16", "15", "14", "13"}) {
            std::filesystem::path dir = std::string("/usr/lib/postgresql/") + version + "/bin";
            if (std::filesystem::exists(dir / "initdb") && std::filesystem::exists(dir / "pg_ctl"))
                return dir.string();
        }
        return {};
    }
    // A program of the PostgreSQL server; PostgreSQL refuses to run as root, so for root it runs as the
    // postgres user, who then owns the cluster.
    TestSupport::RunResult RunPg(const std::string& name, std::vector<std::string> args) const {
        const std::string program = bin + "/" + name;
        if (geteuid() != 0)
            return TestSupport::Run(program, args);
        args.insert(args.begin(), {"-u", "postgres", "--", program});
        return TestSupport::Run("runuser", args, {.searchPath = true});
    }
    static std::string Slurp(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool Start(std::string& whyNot) {
        bin = FindBin();
        if (bin.empty()) {
            whyNot = "PostgreSQL server binaries not found under /usr/lib/postgresql (run ./tovaro setup)";
            return false;
        }
        root = std::filesystem::temp_directory_path() / ("tovaro-pg-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        data = root / "data";
        if (geteuid() == 0) {
            const passwd* postgres = getpwnam("postgres");
            if (!postgres || ::chown(root.c_str(), postgres->pw_uid, static_cast<gid_t>(-1)) != 0) {
                whyNot = "cannot give the test cluster folder to the postgres user";
                return false;
            }
        }
        auto init = RunPg("initdb", {"-D", data.string(), "-U", "postgres", "-A", "trust", "--no-sync"});
        if (init.code != 0) {
            whyNot = "initdb failed: " + init.out + init.err;
            return false;
        }
        port = 20000 + static_cast<int>(getpid() % 20000);
        std::string options = "-k '" + root.string() + "' -p " + std::to_string(port) +
                              " -c listen_addresses='' -c fsync=off -c max_connections=200";
        // pg_ctl hands the options to the server through a shell of its own, hence the quotes inside.
        auto start = RunPg("pg_ctl", {"-D", data.string(), "-o", options, "-l",
                                      (root / "server.log").string(), "-w", "-t", "30", "start"});
        if (start.code != 0) {
            whyNot = "the test PostgreSQL did not start: " + start.err + Slurp(root / "server.log");
            return false;
        }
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
