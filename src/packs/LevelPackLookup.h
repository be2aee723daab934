// The level loader's view of the installed level pack: the source that LoadingManager.LoadForPlay asks
// first, and the last level the pack and the built-in levels make playable together.
#pragma once

#include "kit/core/LoadingManager.h"

namespace Tovaro::MyAsstesBundle::LevelPackLookup {

// "Level_" + n from the pack "levels", or nothing.
Kit::PackLevelSource Source();
// Levels 1 to N are each in the pack or built in: N, the map's last level.
int LastLevel();
// LoadForPlay with the pack first; a pack level that fails its checks is logged and the built-in one played.
Kit::LevelLoad LoadForPlay(int levelNumber, bool builtInOnly);

} // namespace Tovaro::MyAsstesBundle::LevelPackLookup
