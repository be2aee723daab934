// A device's recorded touches cut into level attempts by the game states they were recorded in, and one
// attempt replayed on the core rules: each touch on the board mapped to its square by the board layout.
#pragma once

#include "kit/core/BoardLayout.h"
#include "kit/core/Game.h"
#include "kit/core/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Server::RecordedAttempts {

// One recorded touch: world points where it began and ended, and the state it began in.
struct Touch {
    Kit::WorldPoint start;
    Kit::WorldPoint end;
    std::string state;
};

// The touches [first, first + count) of the record, from the first touch on a board to the last before the
// player left the level (map, start screen, win or game-over menu).
struct Attempt {
    std::size_t first = 0;
    std::size_t count = 0;
};

std::vector<Attempt> Split(std::span<const Touch> touches);

struct Replay {
    int moves = 0;     // swaps the rules played
    int refused = 0;   // swipes the rules (or the tutorial) refused
    int offBoard = 0;  // touches on no square: buttons, the frame around the board
    int taps = 0;      // touches on a square that moved too little to swap
    int continued = 0; // times play went on after a failure (the continue offer taken)
    int afterEnd = 0;  // board touches recorded after the replay had already ended
    int score = 0;
    Kit::GameOutcome outcome = Kit::GameOutcome::Playing;
};

// Plays the touches on a new game of the level with that seed, as the game's touch handling would: a press
// on a square and a drag past two fifths of a square swaps towards the drag; during the tutorial only the
// taught pair may be pressed; a failure followed by more board touches takes the standard continue offer;
// a win ends with the pre-win bonus. The level must have a board.
Replay Play(const Kit::LevelData& level, std::uint64_t seed, std::span<const Touch> touches,
            const Kit::BoardLayout& layout = {});

// "won", "failed", "bomb failed", "no moves" or "unfinished".
std::string ResultName(Kit::GameOutcome outcome);

} // namespace Server::RecordedAttempts
