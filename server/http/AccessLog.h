// The access log: one JSON line per request, collected in memory and written by a thread of its own, so a
// request never waits on the file; an orderly stop writes every line collected.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Server {

struct AccessEntry {
    std::string remote, method, path;
    int status = 0;
    double ms = 0;
    // The request's checked parameters; a personal one is named without its value.
    std::vector<std::pair<std::string, std::optional<std::string>>> params;
    int64_t timeMs = 0; // filled by Add
};

class AccessLog {
public:
    // A null file turns the log off. The file stays the caller's to close, after this is destroyed.
    explicit AccessLog(std::FILE* file);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void Add(AccessEntry entry);
    // Writes and flushes what was added so far; returns once it is in the file.
    void Flush();

    static std::string Line(const AccessEntry& entry);

private:
    void Run();
    void WriteOut(std::vector<AccessEntry>& entries);

    std::FILE* file;
    std::mutex mutex;
    std::condition_variable wake, written;
    std::vector<AccessEntry> pending;
    uint64_t added = 0, flushed = 0;
    bool stopping = false;
    bool flushWanted = false;
    std::thread writer;
};

} // namespace Server
