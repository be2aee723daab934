// The levels the game ships, as the server counts them from the level folder: level_N gains are booked
// only for these.
#pragma once

#include <filesystem>
#include <optional>

namespace Server::ShippedLevels {

// The data folder's "Levels": $TOVARO_DATA/Levels, else the first data/Levels found above the executable or
// the working folder.
std::optional<std::filesystem::path> FindFolder();

// N when Level_1.json to Level_N.json are all there (a gap ends the count, as it ends the game's map).
int Count(const std::filesystem::path& folder);

} // namespace Server::ShippedLevels
