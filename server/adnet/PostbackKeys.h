// The shared secrets of the signed callbacks: one for the ad network's reward callbacks, one for offer
// postbacks and one for the AdGate wall's postbacks. They live in a file only its owner may read, beside the
// database, made with fresh random keys the first time it is missing; never in the database or a log.
#pragma once

#include "common/Result.h"

#include <filesystem>
#include <string>

namespace Server {

struct PostbackKeys {
    std::string adnet;
    std::string offers;
    std::string adgate;

    // The file beside a SQLite database (or in the data home for PostgreSQL).
    static std::filesystem::path DefaultPath(const std::string& sqlitePath);
    // Reads the file; when it does not exist, writes a new one (mode 0600) first.
    static Common::Result<PostbackKeys> LoadOrCreate(const std::filesystem::path& path);
    static Common::Result<PostbackKeys> Load(const std::filesystem::path& path);
};

} // namespace Server
