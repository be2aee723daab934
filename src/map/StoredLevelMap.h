// The map of levels as the player data sees it: the stars each level shows on the map, read from and
// written to the preferences the map draws them from.
#pragma once

#include "src/wallet/ILevelMap.h"

namespace Tovaro {

class StoredLevelMap : public ILevelMap {
public:
    int GetStars(int level) const override;
    void CompleteLevel(int level, int stars) override;

    // Locked on the map: a level of the map not yet open by its own rule. 0, the last level of a player who
    // has won none, is no level of the map and so never locked.
    static bool IsLocked(int level);
    static StoredLevelMap& Shared();
};

} // namespace Tovaro
