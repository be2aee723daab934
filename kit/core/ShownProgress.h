// What the player is shown of a play: the score, stars and moves as the game had them when the board last
// settled, and the best combo and the thriving-block hit of the running cascade.
#pragma once

namespace Kit {

class Game;

// The animated board plays the core's steps after the core has made them, so labels read these values, taken
// at the points where the board's animations have caught up, rather than the game itself.
struct ShownProgress {
    int score = 0;
    int stars = 0;
    int moveID = 0;
    int combo = 0;
    bool thrivingBlockDestroyed = false;

    // A level starts: nothing scored, no star, no move.
    void NewPlay();
    // A cascade starts: its combo and thriving-block hit are counted afresh.
    void NewCascade();
    // Score and moves as the game has them; stars, the combo and the thriving-block hit never go back within
    // a play or a cascade.
    void Take(const Game& game);
    void TakeScore(const Game& game);
};

} // namespace Kit
