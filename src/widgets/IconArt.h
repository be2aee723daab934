// The small pictures drawn beside numbers and on buttons: a heart for lives, a gem for gems, a coin for
// points, a padlock for locked levels, a cross for closing, a tick and a clock for payments made and
// waiting, in colour and shaded, drawn once per size.
#pragma once

#include <memory>

namespace Engine {
class Sprite;
}

namespace Tovaro::Widgets {

class IconArt {
public:
    static std::shared_ptr<Engine::Sprite> Heart(int size = 96);
    static std::shared_ptr<Engine::Sprite> Gem(int size = 96);
    static std::shared_ptr<Engine::Sprite> Coin(int size = 96);
    static std::shared_ptr<Engine::Sprite> Lock(int size = 96);
    // White, for tinting: a cross on nothing (the button behind it is the round).
    static std::shared_ptr<Engine::Sprite> Cross(int size = 64);
    // A green tick: a payment made. An amber clock: a payment waiting.
    static std::shared_ptr<Engine::Sprite> Done(int size = 64);
    static std::shared_ptr<Engine::Sprite> Pending(int size = 64);
};

} // namespace Tovaro::Widgets
