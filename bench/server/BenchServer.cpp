// Storage speed of the ledger on this disk: one sync per commit against many entries per group commit.
#include "server/ledger/GroupCommitter.h"
#include "server/ledger/Ledger.h"
#include "server/store/SqliteConnection.h"
#include "server/store/Store.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <unistd.h>

namespace {

// On the disk the server's database would use, not a RAM-backed /tmp.
std::filesystem::path BenchDir() {
    const char* dir = std::getenv("TOVARO_BENCH_DIR");
    std::filesystem::path base = dir && *dir ? dir : std::filesystem::current_path() / "bench-tmp";
    std::filesystem::path path = base / ("bench-server-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
}

// (a) The disk's sync limit: one row per transaction with synchronous=FULL.
void BM_SingleRowCommitFull(benchmark::State& state) {
    auto dir = BenchDir();
    {
        Server::SqliteConnection conn((dir / "single.db").string());
        conn.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, v INTEGER)");
        int64_t n = 0;
        for (auto _ : state) {
            conn.BeginWrite();
            conn.Exec("INSERT INTO t (v) VALUES ($1)", {++n});
            conn.Commit();
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SingleRowCommitFull)->MinTime(2.0)->UseRealTime();

// The ledger through the group committer with 64 writers waiting at once, as under load.
void BM_GroupCommittedBookings(benchmark::State& state) {
    auto dir = BenchDir();
    {
        Server::StoreConfig config;
        config.sqlitePath = (dir / "ledger.db").string();
        auto store = Server::Store::Open(config);
        Server::GroupCommitter committer(*store);
        Server::EntryRules rules{Server::LedgerSettings{60, 10}};
        int64_t n = 0;
        const int inFlight = static_cast<int>(state.range(0));
        for (auto _ : state) {
            std::atomic<int> left{inFlight};
            std::promise<void> all;
            for (int i = 0; i < inFlight; ++i) {
                // A first win on each of 60 levels for ever new devices: every booking is a new one.
                ++n;
                Server::LedgerRequest request{"bench-" + std::to_string(n / 60),
                                              "level_" + std::to_string(n % 60 + 1), 3};
                committer.Submit(
                    [&rules, request](Server::SqlConnection& c) { Server::Ledger::Book(c, rules, request); },
                    [&](const std::string&) {
                        if (--left == 0)
                            all.set_value();
                    });
            }
            all.get_future().wait();
        }
        state.SetItemsProcessed(state.iterations() * inFlight);
        state.counters["commits"] = static_cast<double>(committer.Stats().commits);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GroupCommittedBookings)->Arg(1)->Arg(64)->MinTime(2.0)->UseRealTime();

} // namespace
