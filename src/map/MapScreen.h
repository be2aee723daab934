// The map of levels: numbered buttons with the stars won and locks on levels not yet reached.
#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Button;
class Text;
class Image;
} // namespace Engine

namespace Tovaro {

class MapScreen : public Engine::Component {
public:
    struct LevelButton {
        int level = 0;
        Engine::Button* button = nullptr;
        Engine::Image* face = nullptr;
        Engine::Text* stars = nullptr;
    };
    std::vector<LevelButton> buttons;
    Engine::Text* gemsLabel = nullptr;
    Engine::Text* livesLabel = nullptr;

    // Level 1, levels up to the one after "LastLevelPlayed", and the level after one with stars are open.
    static bool IsOpen(int level);
    // Writes "OpenLevel" and opens the pre-play menu; locked levels do nothing.
    static void Choose(int level);
    void OnEnable() override;
    void Update() override;
    void Refresh();
};

} // namespace Tovaro
