// The published level packs: the table behind "VerifyDownloadLevels" and the pack downloads, and the
// operator's publish, list and remove. The current pack is the newest one not removed.
#pragma once

#include "server/store/SqlConnection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

struct LevelPackInfo {
    int64_t version = 0;
    std::vector<int> levels; // the level numbers it holds, rising
    int64_t size = 0;
    std::string sha256; // lower-case hex of the pack's bytes
    int64_t createdAt = 0;
    bool removed = false;
};

namespace LevelPacks {

// Above every version ever published (removed ones too) and above the game's built-in levelversion.
int64_t NextVersion(SqlConnection& conn, int64_t builtInVersion);
// Stores the pack under NextVersion inside the caller's transaction and returns what was stored.
LevelPackInfo Publish(SqlConnection& conn, const std::string& bytes, const std::vector<int>& levels,
                      int64_t builtInVersion);
std::vector<LevelPackInfo> List(SqlConnection& conn);
std::optional<LevelPackInfo> Current(SqlConnection& conn);
// The pack of that version unless removed.
std::optional<LevelPackInfo> Find(SqlConnection& conn, int64_t version);
std::optional<std::string> Bytes(SqlConnection& conn, int64_t version);
// Marks the pack removed; false when there is no such pack (or it is removed already).
bool Remove(SqlConnection& conn, int64_t version);

// Level numbers as the table keeps them ("1,61,62") and back.
std::string LevelsText(const std::vector<int>& levels);
std::vector<int> LevelsFromText(const std::string& text);

} // namespace LevelPacks

} // namespace Server
