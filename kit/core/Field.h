// One board in play with what its rules need: generation settings, the random source and the running tallies.
#pragma once

#include "kit/core/Board.h"
#include "kit/core/Random.h"

#include <array>

namespace Kit {

struct FieldSettings {
    int colorLimit = 6;
    bool enableMarmalade = false;
    bool noRegenLevel = false;
    // Ingredients generated from the top: at most onBoard at a time, total over the sub-level.
    int ingredientsTotal = 0;
    int ingredientsOnBoard = 1;
    int ingredientChance = 10; // percent per generated item while more are due
    // Time bombs generated from the top.
    int timeBombChance = 0; // percent per generated item
    int timeBombTimer = 10;
    // Marmalade aims here first: blocks, then items of these colours.
    std::array<bool, kMaxColors> wantedColors{};
};

// Counts since the field was built; combo and thrivingBlockDestroyed are per turn.
struct TurnTally {
    int score = 0;
    int combo = 0;
    int pass = 0;
    bool thrivingBlockDestroyed = false;
    std::array<int, kMaxColors> destroyedByColor{};
    int ingredientsOut = 0;
    int ingredientsSpawned = 0;
    int blockHits = 0;
    int blocksDestroyed = 0;
    int specialsCreated = 0;
    int timeBombsDestroyed = 0;
    int itemsDestroyed = 0;
};

struct Field {
    Board board;
    FieldSettings settings;
    Random rng;
    TurnTally tally;
};

} // namespace Kit
