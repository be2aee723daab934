// A level as the game plays it: limits, star thresholds, one board description per sub-level, targets.
#pragma once

#include "kit/core/Board.h"

#include <string>
#include <vector>

namespace Kit {

enum class TargetKind : std::uint8_t {
    SCORE = 0,       // reach count points
    COLLECT = 1,     // destroy count items of color
    BLOCKS = 2,      // destroy every block and thriving block of the board
    INGREDIENTS = 3, // bring count ingredients out at the exits
};

struct TargetGoal {
    TargetKind type = TargetKind::SCORE;
    int color = -1;
    int count = 0;
    bool operator==(const TargetGoal&) const = default;
};

// One board of a level (a sub-level).
struct FieldData {
    int maxRows = 9;
    int maxCols = 9;
    bool noRegenLevel = false;
    Board board; // squares, directions, exits and pre-placed items; '.' squares are filled at start
    std::vector<TargetGoal> targets;
    int ingredientsTotal = 0;
    int ingredientsOnBoard = 1;
    int ingredientChance = 10;
    int timeBombChance = 0;
    int timeBombTimer = 10;
};

struct LevelData {
    int levelNumber = 0;
    int limit = 20;
    LimitType limitType = LimitType::MOVES;
    int star1 = 0, star2 = 0, star3 = 0;
    int colorLimit = 6;
    bool enableMarmalade = false;
    std::vector<FieldData> fields;
    int currentSublevelIndex = 0;
    std::string description;

    const FieldData& GetField() const { return fields[static_cast<std::size_t>(currentSublevelIndex)]; }
    // Whether any board of the level has a goal of this kind.
    bool HasTarget(TargetKind kind) const {
        for (const FieldData& f : fields)
            for (const TargetGoal& g : f.targets)
                if (g.type == kind)
                    return true;
        return false;
    }
};

const char* TargetKindName(TargetKind k);

} // namespace Kit
