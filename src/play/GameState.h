// The level-play states; values are stored by name in touch records, so never renumber.
#pragma once

#include <cstdint>

namespace Tovaro {

enum class GameState : std::int32_t {
    Main = 0,
    Map = 1,
    PrepareGame = 2,
    RegenLevel = 3,
    Tutorial = 4,
    Pause = 5,
    Playing = 6,
    PreFailed = 7,
    GameOver = 8,
    ChangeSubLevel = 9,
    PreWinAnimations = 10,
    Win = 11,
    WaitForPopup = 12,
    WaitAfterClose = 13,
    BlockedGame = 14,
    BombFailed = 15,
    Restart = 16,
};

const char* GameStateName(GameState state);

} // namespace Tovaro
