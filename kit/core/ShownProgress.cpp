// Stars and combos only rise between resets, so a late look at the game never takes back what was shown.
#include "kit/core/ShownProgress.h"

#include "kit/core/Game.h"

#include <algorithm>

namespace Kit {

void ShownProgress::NewPlay() {
    score = 0;
    stars = 0;
    moveID = 0;
}

void ShownProgress::NewCascade() {
    combo = 0;
    thrivingBlockDestroyed = false;
}

void ShownProgress::Take(const Game& game) {
    score = game.Score;
    moveID = game.moveID;
    combo = std::max(combo, game.field.tally.combo);
    thrivingBlockDestroyed = thrivingBlockDestroyed || game.field.tally.thrivingBlockDestroyed;
    stars = std::max(stars, game.stars);
}

void ShownProgress::TakeScore(const Game& game) {
    score = game.Score;
}

} // namespace Kit
