// One writer thread that books every write that arrives while the previous commit syncs in one shared
// transaction.
#pragma once

#include "server/store/SqlConnection.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Server {

class Store;

class GroupCommitter {
public:
    // A job runs inside the shared transaction and may run again if the transaction is replayed (or
    // isolated under savepoints after another job failed), so it must only read and write through the
    // connection.
    using Job = std::function<void(SqlConnection&)>;
    // Called once, on the committer's finishing thread, after the commit: empty error means the job's
    // writes are durable.
    using Done = std::function<void(const std::string& error)>;

    // Locks the rows named by the batch's keys, given sorted, before any job runs: servers sharing one
    // PostgreSQL then take row locks in the same order and cannot deadlock one another.
    using LockKeys = std::function<void(SqlConnection&, const std::vector<std::string>& keys)>;

    explicit GroupCommitter(Store& store, LockKeys lockKeys = nullptr, size_t maxBatch = 512);
    ~GroupCommitter();
    GroupCommitter(const GroupCommitter&) = delete;
    GroupCommitter& operator=(const GroupCommitter&) = delete;

    // lockKey names the row the job will lock (the device), or is empty.
    void Submit(Job job, Done done, std::string lockKey = {});
    // Finishes the queued jobs, then stops the thread; later submissions fail at once.
    void Stop();

    struct Counters {
        uint64_t commits = 0, jobs = 0, replays = 0, failures = 0;
    };
    Counters Stats() const;

private:
    struct Item {
        Job job;
        Done done;
        std::string lockKey;
        std::string error;
    };
    void Run();
    void Finish();
    void CommitBatch(std::deque<Item>& batch);
    void Checkpoint();

    Store& store;
    LockKeys lockKeys;
    size_t maxBatch;
    std::unique_ptr<SqlConnection> conn;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable checkpointWake;
    std::deque<Item> queue;
    // Committed batches whose callers are still to be told, by a thread of their own: waking a request's
    // thread costs about as much as booking its entry, and the writer has better things to do.
    std::condition_variable finishedWake;
    std::deque<std::deque<Item>> finished;
    bool written = false; // the writer has stopped: the finisher ends once it has told everyone
    bool stopping = false;
    Counters counters;
    std::thread thread;
    std::thread finisher;
    std::thread checkpointer; // SQLite only: copies the WAL back off the writer's path
};

} // namespace Server
