// Brings the local level progress up to a level the server knows the player reached.
#pragma once

#include "src/wallet/ILevelMap.h"

namespace Tovaro {

class GameTools {
public:
    // The map that stars are read from and written to; the level-play scene sets the kit's map.
    static void SetLevelMap(ILevelMap* map);
    static ILevelMap* LevelMap();

    // SetLevel(dataLevel) when LastLevelPlayed is below it.
    static void CheckLevel(int dataLevel);
    // Levels 1..level without stars get 1 to 3 at random; then LastLevelPlayed = level.
    static void SetLevel(int level);
};

} // namespace Tovaro
