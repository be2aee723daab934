// What continuing a lost level costs and gives: more moves or seconds when the limit ran out, bombs wound
// back when one went off.
#pragma once

#include "kit/core/ItemsTypes.h"

namespace Kit {

struct Continuation {
    int cost = 12; // gems
    int extraMoves = 5;
    int extraSeconds = 30;
    // What a bomb that went off counts down from again.
    int bombTimer = 5;

    // The amount follows the level's limit type: moves on a moves level, seconds on a time level.
    int ExtraLimit(LimitType type) const { return type == LimitType::MOVES ? extraMoves : extraSeconds; }
};

} // namespace Kit
