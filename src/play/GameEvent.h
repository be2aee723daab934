// The bus message of level play: which moment of a level was reached (raised only by the level controller).
#pragma once

namespace Tools {

enum class GameEventType { Start = 0, Restart = 1, Preload = 2, Map = 3, Win = 4, Lose = 5 };

struct GameEvent {
    GameEventType gameEventType = GameEventType::Start;

    GameEvent() = default;
    explicit GameEvent(GameEventType type) : gameEventType(type) {}

    static void Trigger(GameEventType type);
};

} // namespace Tools
