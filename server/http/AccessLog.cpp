/*
 * Writes access entries as JSON lines from a background thread, so that callers of Add never wait
 * for the file. Add queues entries under the mutex, and Run swaps the whole queue out and writes
 * it unlocked. The counters added and flushed let Flush wait until everything queued before it has
 * been written.
 */
#include "server/http/AccessLog.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>

namespace Server {

namespace {
// Lines wait at most this long, and a burst is written as soon as it is this large.
constexpr auto kFlushEvery = std::chrono::milliseconds(200);
constexpr size_t kBurst = 4096;
} // namespace

// Without a file no thread starts, and Add and Flush return at once.
AccessLog::AccessLog(std::FILE* file) : file(file) {
    if (file)
        writer = std::thread([this] { Run(); });
}

// The flag is set under the mutex so the writer cannot miss it between its check and its wait.
// Joining lets it write what is still queued.
AccessLog::~AccessLog() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    if (writer.joinable())
        writer.join();
}

void AccessLog::Add(AccessEntry entry) {
    if (!file)
        return;
    // Stamped here, so the wait in the queue does not shift the logged time.
    entry.timeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    bool burst = false;
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(entry));
        ++added;
        burst = pending.size() >= kBurst;
    }
    if (burst)
        wake.notify_one();
}

void AccessLog::Flush() {
    if (!file)
        return;
    std::unique_lock lock(mutex);
    // Entries added after this point do not prolong the wait.
    const uint64_t target = added;
    flushWanted = true;
    wake.notify_one();
    written.wait(lock, [&] { return flushed >= target || !writer.joinable(); });
}

// One line in UTC whole seconds. The duration is cut to three decimals: 1.23456 becomes 1234, then
// 1.234. A parameter without a value is written as null.
std::string AccessLog::Line(const AccessEntry& entry) {
    char when[32];
    std::time_t seconds = static_cast<std::time_t>(entry.timeMs / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &tm);
    // The path is one of our routes or was decoded from the request; the JSON encoder escapes it.
    nlohmann::json line{{"time", when},           {"remote", entry.remote},
                        {"method", entry.method}, {"path", entry.path},
                        {"status", entry.status}, {"ms", static_cast<int64_t>(entry.ms * 1000) / 1000.0}};
    if (!entry.params.empty()) {
        nlohmann::json params = nlohmann::json::object();
        for (const auto& [name, value] : entry.params)
            params[name] = value ? nlohmann::json(*value) : nlohmann::json(nullptr);
        line["params"] = std::move(params);
    }
    // Invalid UTF-8 is replaced, where the encoder's default would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void AccessLog::WriteOut(std::vector<AccessEntry>& entries) {
    std::string text;
    for (const AccessEntry& entry : entries)
        text += Line(entry);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

void AccessLog::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait_for(lock, kFlushEvery, [&] { return stopping || flushWanted || pending.size() >= kBurst; });
        flushWanted = false;
        std::vector<AccessEntry> batch;
        batch.swap(pending);
        // Taken under the same lock as the swap, so it covers exactly the entries up to this batch
        // and none that arrive during the write.
        const uint64_t upTo = added;
        const bool last = stopping;
        lock.unlock();
        if (!batch.empty())
            WriteOut(batch);
        lock.lock();
        flushed = upTo;
        written.notify_all();
        // Entries that came in during the last write get another round, which starts at once
        // because stopping stays set.
        if (last && pending.empty())
            return;
    }
}

} // namespace Server
