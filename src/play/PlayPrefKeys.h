// The preference keys of level play: the level to open, each level's best stars and score, the rate-us answer
// and the test and wait-mode flags, spelt as players' stored data has them.
#pragma once

#include <cstdio>
#include <string>

namespace Tovaro::PlayPrefKeys {

inline constexpr const char* OpenLevel = "OpenLevel";
// A level to open straight from the map state instead of showing the map; cleared once used.
inline constexpr const char* OpenLevelTest = "OpenLevelTest";
inline constexpr const char* Rated = "Rated";
inline constexpr const char* WaitMode = "WaitMode";

// "Level.007.StarsCount"; levels past 999 take as many digits as they need.
inline std::string LevelStars(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "Level.%03d.StarsCount", level);
    return key;
}

// "Score7"
inline std::string LevelScore(int level) {
    return "Score" + std::to_string(level);
}

} // namespace Tovaro::PlayPrefKeys
