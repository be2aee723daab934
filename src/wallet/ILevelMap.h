// What the player data needs of the level map: the stars of a level and completing a level with stars.
#pragma once

namespace Tovaro {

class ILevelMap {
public:
    virtual ~ILevelMap() = default;
    // 0 when the level has no stars yet.
    virtual int GetStars(int level) const = 0;
    virtual void CompleteLevel(int level, int stars) = 0;
};

} // namespace Tovaro
