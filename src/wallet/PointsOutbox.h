// The gains the player was shown and the server has not booked yet, kept in the player's data folder so that
// none is lost to a server that is down, a reply that never came or a game that was closed. A gain is written
// here before its request leaves and removed only when the server booked it or refused it for good.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tovaro::Networking {

struct PendingGain {
    std::string type;
    int points = 0;
    int64_t queuedAtMs = 0;
    int attempts = 0; // requests sent that got no booking answer
};

class PointsOutbox {
public:
    static std::filesystem::path File();

    // Writes the gain durably; a type already waiting is not queued twice. Fails when the file cannot be
    // written, so the caller can still try the request once.
    static Engine::Result<void> Add(const std::string& type, int points);
    static void Remove(const std::string& type);
    static void CountAttempt(const std::string& type);

    // Oldest first. A file that does not read is moved aside and logged once; what the server booked stands.
    static std::vector<PendingGain> Pending();
    static int PendingPoints();

    // Forgets the cached list so the next read comes from the file (tests, a new data folder).
    static void Reload();
    // Deletes the file and the cached list: a player with nothing pending (tests).
    static void Clear();
};

} // namespace Tovaro::Networking
