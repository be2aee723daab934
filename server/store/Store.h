// The server's storage: opens SQLite or PostgreSQL, migrates the schema, and hands out connections for reads
// and writes.
#pragma once

#include "server/store/SqlConnection.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Server {

struct StoreConfig {
    std::string sqlitePath; // used when postgres is empty
    std::string postgres;   // libpq conninfo
    int busyTimeoutMs = 5000;
    bool checkBeforeServing = false; // the server's start: refuse a damaged or read-only database
    std::string Describe() const;
};

class Store {
public:
    // Opens the database and brings its schema up to date; throws SqlError with a clear text on failure.
    static std::unique_ptr<Store> Open(const StoreConfig& config);

    std::unique_ptr<SqlConnection> Connect() const;
    const StoreConfig& Config() const { return config; }

    // Runs a read on a pooled connection (outside any write transaction).
    template <typename F> auto Read(F&& f) {
        Lease lease(*this);
        return f(*lease.conn);
    }

    // Runs one write in its own transaction, replaying it on a lock conflict; for tools and tests.
    void Write(const std::function<void(SqlConnection&)>& job);

    // The server clock's time (Clock::NowMs), which a test server may have set.
    static int64_t NowMs();

private:
    explicit Store(StoreConfig config) : config(std::move(config)) {}

    struct Lease {
        explicit Lease(Store& store);
        ~Lease();
        Store& store;
        std::unique_ptr<SqlConnection> conn;
    };

    StoreConfig config;
    std::mutex poolMutex;
    std::vector<std::unique_ptr<SqlConnection>> pool;
};

} // namespace Server
