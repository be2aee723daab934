#include "server/ledger/GroupCommitter.h"

#include "server/log/Log.h"
#include "server/store/Store.h"
#include "server/store/Transaction.h"

#include <algorithm>
#include <chrono>

namespace Server {

GroupCommitter::GroupCommitter(Store& store, LockKeys lockKeys, size_t maxBatch)
    : store(store), lockKeys(std::move(lockKeys)), maxBatch(maxBatch), conn(store.Connect()) {
    if (conn->Dialect() == SqlDialect::Sqlite) {
        // A checkpoint syncs the main database file, which would stall every waiting writer; a background
        // thread does most of that work, and the writer's own rare checkpoint only finishes it so the WAL
        // can start over instead of growing without bound.
        conn->Query("PRAGMA wal_autocheckpoint=4000");
        checkpointer = std::thread([this] { Checkpoint(); });
    }
    finisher = std::thread([this] { Finish(); });
    thread = std::thread([this] { Run(); });
}

void GroupCommitter::Checkpoint() {
    std::unique_ptr<SqlConnection> own;
    try {
        own = store.Connect();
    } catch (const std::exception& e) {
        Log::Error(std::string("no checkpoint connection, the WAL will grow: ") + e.what());
        return;
    }
    std::unique_lock lock(mutex);
    while (!stopping) {
        checkpointWake.wait_for(lock, std::chrono::milliseconds(100));
        lock.unlock();
        try {
            own->Query("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const std::exception&) {
            // Busy or failed: the next round tries again; the WAL stays valid meanwhile.
        }
        lock.lock();
    }
    lock.unlock();
    try {
        own->Query("PRAGMA wal_checkpoint(TRUNCATE)");
    } catch (const std::exception&) {
    }
}

GroupCommitter::~GroupCommitter() {
    Stop();
}

void GroupCommitter::Submit(Job job, Done done, std::string lockKey) {
    {
        std::lock_guard lock(mutex);
        if (!stopping) {
            queue.push_back(Item{std::move(job), std::move(done), std::move(lockKey), {}});
            wake.notify_one();
            return;
        }
    }
    done("the server is stopping");
}

void GroupCommitter::Stop() {
    {
        std::lock_guard lock(mutex);
        if (stopping && !thread.joinable())
            return;
        stopping = true;
        wake.notify_one();
    }
    if (thread.joinable())
        thread.join();
    {
        std::lock_guard lock(mutex);
        written = true;
        finishedWake.notify_one();
        checkpointWake.notify_all();
    }
    if (finisher.joinable())
        finisher.join();
    if (checkpointer.joinable())
        checkpointer.join();
}

GroupCommitter::Counters GroupCommitter::Stats() const {
    std::lock_guard lock(mutex);
    return counters;
}

void GroupCommitter::Run() {
    for (;;) {
        std::deque<Item> batch;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                return;
            // Everything that queued up during the last commit goes into this one.
            while (!queue.empty() && batch.size() < maxBatch) {
                batch.push_back(std::move(queue.front()));
                queue.pop_front();
            }
        }
        CommitBatch(batch);
        std::lock_guard lock(mutex);
        finished.push_back(std::move(batch));
        finishedWake.notify_one();
    }
}

void GroupCommitter::Finish() {
    std::unique_lock lock(mutex);
    for (;;) {
        finishedWake.wait(lock, [this] { return written || !finished.empty(); });
        if (finished.empty())
            return;
        std::deque<Item> batch = std::move(finished.front());
        finished.pop_front();
        lock.unlock();
        for (Item& item : batch)
            item.done(item.error);
        batch.clear(); // the jobs' captures go here, not under the lock
        lock.lock();
    }
}

void GroupCommitter::CommitBatch(std::deque<Item>& batch) {
    uint64_t replays = 0;
    std::string fatal;
    auto started = std::chrono::steady_clock::now();
    std::vector<std::string> keys;
    if (lockKeys && conn->Dialect() == SqlDialect::Postgres) {
        for (const Item& item : batch)
            if (!item.lockKey.empty())
                keys.push_back(item.lockKey);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    }
    // Jobs rarely fail, so a batch first runs without a savepoint per job (two statements each, a good share
    // of a booking's cost); the first job that fails sends the whole batch round again with savepoints, so
    // that one failing job does not take the others with it.
    bool isolate = false;
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction transaction(*conn);
            if (!keys.empty())
                lockKeys(*conn, keys);
            bool failed = false;
            for (Item& item : batch) {
                item.error.clear();
                if (!isolate) {
                    try {
                        item.job(*conn);
                    } catch (const SqlError& e) {
                        if (e.retryable)
                            throw;
                        failed = true;
                    } catch (const std::exception&) {
                        failed = true;
                    }
                    if (failed)
                        break;
                    continue;
                }
                Savepoint savepoint(*conn);
                try {
                    item.job(*conn);
                    savepoint.Release();
                } catch (const SqlError& e) {
                    if (e.retryable)
                        throw;
                    savepoint.RollBack();
                    item.error = e.what();
                } catch (const std::exception& e) {
                    savepoint.RollBack();
                    item.error = e.what();
                }
            }
            if (failed) {
                isolate = true;
                continue; // the transaction's guard rolls it back
            }
            transaction.Commit();
            break;
        } catch (const SqlError& e) {
            // Deadlocks between servers clear at once; a lock held by someone else for long is an error
            // the clients should see within about a second, not a queue that stalls.
            bool inBudget = conn->Dialect() == SqlDialect::Postgres
                                ? attempt < 10
                                : std::chrono::steady_clock::now() - started < std::chrono::seconds(1);
            if (e.retryable && attempt < 50 && inBudget) {
                ++replays;
                std::this_thread::sleep_for(std::chrono::milliseconds(1 + attempt));
                continue;
            }
            fatal = e.what();
            break;
        }
    }
    std::lock_guard lock(mutex);
    counters.commits += fatal.empty() ? 1 : 0;
    counters.jobs += batch.size();
    counters.replays += replays;
    if (!fatal.empty()) {
        counters.failures += batch.size();
        for (Item& item : batch)
            item.error = "storage failure: " + fatal;
        // A broken connection (disk full, server gone) is replaced for the next batch.
        try {
            conn = store.Connect();
        } catch (const std::exception& e) {
            Log::Error(std::string("cannot reconnect to the database: ") + e.what());
        }
    }
}

} // namespace Server
