/*
 * Opens the database, keeps idle connections in a pool and runs write jobs with replay. Open puts
 * the connection it migrated with into the pool; a Lease takes one from there or connects anew,
 * and hands it back when it ends. poolMutex guards the pool alone, as a leased connection belongs
 * to its holder.
 */
#include "server/store/Store.h"

#include "server/clock/Clock.h"
#include "server/store/PostgresConnection.h"
#include "server/store/Schema.h"
#include "server/store/SqliteConnection.h"
#include "server/store/StoreChecks.h"
#include "server/store/Transaction.h"

#include <chrono>
#include <thread>

namespace Server {

std::string StoreConfig::Describe() const {
    // The conninfo is left out because it can carry a password.
    return postgres.empty() ? "sqlite:" + sqlitePath : "postgresql";
}

std::unique_ptr<Store> Store::Open(const StoreConfig& config) {
    std::unique_ptr<Store> store(new Store(config));
    if (!config.checkBeforeServing) {
        auto conn = store->Connect();
        Schema::Migrate(*conn);
        store->pool.push_back(std::move(conn));
        return store;
    }
    const std::string where = config.postgres.empty() ? "'" + config.sqlitePath + "'" : "(PostgreSQL)";
    std::unique_ptr<SqlConnection> conn;
    try {
        conn = store->Connect();
    } catch (const SqlError& e) {
        const std::string what = e.what();
        // The cases are told apart by the message's wording, and "cannot open database" is written
        // by SqliteConnection's constructor, so the two must change together.
        if (what.find("cannot open database") != std::string::npos)
            throw;
        if (what.find("readonly") != std::string::npos)
            throw SqlError(StoreChecks::ReadOnlyLine(where, what), false);
        // A file that is not a database at all fails as soon as the connection sets its modes.
        throw SqlError(StoreChecks::DamagedLine(where, what), false);
    }
    StoreChecks::RefuseDamaged(*conn, where);
    Schema::Migrate(*conn);
    StoreChecks::RefuseReadOnly(*conn, where);
    store->pool.push_back(std::move(conn));
    return store;
}

std::unique_ptr<SqlConnection> Store::Connect() const {
    if (!config.postgres.empty())
        return std::make_unique<PostgresConnection>(config.postgres);
    return std::make_unique<SqliteConnection>(config.sqlitePath, config.busyTimeoutMs);
}

int64_t Store::NowMs() {
    return Clock::NowMs();
}

Store::Lease::Lease(Store& store) : store(store) {
    {
        std::lock_guard lock(store.poolMutex);
        if (!store.pool.empty()) {
            conn = std::move(store.pool.back());
            store.pool.pop_back();
        }
    }
    // Connecting happens after the lock is released, so a slow open does not hold up other leases.
    if (!conn)
        conn = store.Connect();
}

Store::Lease::~Lease() {
    std::lock_guard lock(store.poolMutex);
    // At most 16 idle connections are kept; a further one is closed when conn is destroyed, after
    // the lock is gone.
    if (store.pool.size() < 16)
        store.pool.push_back(std::move(conn));
}

void Store::Write(const std::function<void(SqlConnection&)>& job) {
    Lease lease(*this);
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction transaction(*lease.conn);
            job(*lease.conn);
            transaction.Commit();
            return;
        } catch (const SqlError& e) {
            // The transaction is already rolled back here, and the job starts over, so its effects
            // outside the database would repeat. Attempts 0 to 20 allow 21 runs, with waits of 5,
            // 10 up to 100 ms, 1050 ms in total.
            if (!e.retryable || attempt >= 20)
                throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * (attempt + 1)));
        }
    }
}

} // namespace Server
