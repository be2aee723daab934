// Reads level files (data/Levels/Level_<n>.json), checks them and names every fault by file, field and
// reason.
#pragma once

#include "kit/core/LevelData.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kit {

struct LevelError {
    std::string file;
    std::string field; // a path into the document, e.g. fields[0].targets[1].color
    std::string reason;
    std::string Text() const;
};

// A result value like Common::Result, but with every fault found, so a level maker sees them all at once.
struct LevelLoad {
    std::optional<LevelData> level; // empty whenever errors is not
    std::vector<LevelError> errors;
    bool ok() const { return level.has_value(); }
};

class LoadingManager {
public:
    static LevelLoad LoadFromText(std::string_view json, const std::string& file);
    static LevelLoad LoadFromFile(const std::filesystem::path& path);
    // data/Levels/Level_<n>.json under the data folder, the resource "Levels/Level_" + n.
    static std::filesystem::path LevelPath(const std::filesystem::path& dataRoot, int levelNumber);
    // N when Level_1.json to Level_N.json are all under the data folder: the levels that ship (a gap ends the
    // count, as the server counts them).
    static int LevelCount(const std::filesystem::path& dataRoot);
    // The level to play; the level number is taken from the file name's number.
    static LevelLoad LoadForPlay(int levelNumber, const std::filesystem::path& dataRoot);
};

} // namespace Kit
