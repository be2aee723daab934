/*
 * Keeps each level's star count in the preferences and takes the locked state from the map
 * screen's own rule.
 */
#include "src/map/StoredLevelMap.h"

#include "engine/prefs/PlayerPrefs.h"
#include "src/map/MapScreen.h"
#include "src/play/PlayPrefKeys.h"

namespace Tovaro {

int StoredLevelMap::GetStars(int level) const {
    return Engine::PlayerPrefs::GetInt(PlayPrefKeys::LevelStars(level));
}

void StoredLevelMap::CompleteLevel(int level, int stars) {
    Engine::PlayerPrefs::SetInt(PlayPrefKeys::LevelStars(level), stars);
}

bool StoredLevelMap::IsLocked(int level) {
    // The range test comes first, so MapScreen::IsOpen is not asked about 0 or a negative level.
    return level >= 1 && !MapScreen::IsOpen(level);
}

StoredLevelMap& StoredLevelMap::Shared() {
    static StoredLevelMap map;
    return map;
}

} // namespace Tovaro
