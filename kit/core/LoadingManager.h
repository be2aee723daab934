// Reads level files (data/Levels/Level_<n>.json), checks them and names every fault by file, field and
// reason.
#pragma once

#include "kit/core/LevelData.h"

#include <filesystem>
#include <functional>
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
    // Where the level came from, and why a level pack's record of it was passed over.
    bool fromPack = false;
    std::vector<LevelError> packErrors;
    bool ok() const { return level.has_value(); }
};

// A level pack's record of level n as JSON text, or nothing when the pack does not hold that level.
using PackLevelSource = std::function<std::optional<std::string>(int levelNumber)>;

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
    // The pack's record first; a record that fails the checks is passed over (its faults in packErrors) for
    // the level under the data folder, as is a level the pack does not hold.
    static LevelLoad LoadForPlay(int levelNumber, const std::filesystem::path& dataRoot,
                                 const PackLevelSource& pack);
    // N when levels 1 to N are all there, each under the data folder or in a pack: the last playable level.
    static int LevelCount(const std::filesystem::path& dataRoot, const std::vector<int>& packLevels);
};

} // namespace Kit
