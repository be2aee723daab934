// Builds a content pack from a folder of files: Level_<n>.json files, each checked with the board kit's level
// validator, and <Name>.template.json object templates. One fault refuses the whole folder.
#pragma once

#include "common/ContentPack.h"
#include "common/Result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Server::PackFolder {

struct Built {
    std::string bytes;       // the pack
    std::vector<int> levels; // its level numbers, rising
    std::size_t templates = 0;
};

enum class Allow { LevelsOnly, LevelsAndTemplates };

// Every fault is named by file, field and reason, one per line; a folder with none builds.
Common::Result<Built> Build(const std::filesystem::path& folder, Allow allow);

} // namespace Server::PackFolder
