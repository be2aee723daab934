// The map of levels: a scrolling path of numbered buttons with the stars won, locks on levels not yet
// reached, the lives, gems and the next life's countdown, and a footer for notices and the wait-mode signs.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace Engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class ScrollRect;
class Text;
} // namespace Engine

namespace Tovaro {

class MapScreen : public Engine::Component {
public:
    struct LevelButton {
        int level = 0;
        Engine::Button* button = nullptr;
        Engine::Image* face = nullptr;
        Engine::Text* number = nullptr;
        Engine::SceneObject* lock = nullptr;
        Engine::Image* stars[3] = {nullptr, nullptr, nullptr};
    };
    std::vector<LevelButton> buttons;
    Engine::Text* gemsLabel = nullptr;
    Engine::Text* livesLabel = nullptr;
    // Shown while lives are short of full; the countdown text is written into lifeCountdown.
    Engine::SceneObject* nextLife = nullptr;
    Engine::Text* lifeCountdown = nullptr;
    // The path's viewport and the footer band under it: the footer shows while its notice or one of the
    // signs placed over it is shown, and the path then ends above it.
    Engine::ScrollRect* path = nullptr;
    Engine::SceneObject* footer = nullptr;
    Engine::Text* notice = nullptr;
    std::vector<Engine::Ref<Engine::SceneObject>> footerSigns;
    float pathTop = 320;
    float pathBottom = 20;
    float footerHeight = 150;
    float noticeSeconds = 3;

    // Level 1, levels up to the one after "LastLevelPlayed", and the level after one with stars are open.
    static bool IsOpen(int level);
    // Writes "OpenLevel" and opens the pre-play menu; locked levels do nothing.
    static void Choose(int level);
    // The highest open level: the one the map opens on.
    int CurrentLevel() const;

    // A tap on a level button: an open level is chosen, a locked one says what opens it.
    void Tap(int level);
    void OnEnable() override;
    void Update() override;
    void Refresh();
    // Scrolls the path so that the level's button is in the middle of the view.
    void ScrollTo(int level);

private:
    Engine::Routine HideNotice(int serial);
    int noticeSerial = 0;
};

} // namespace Tovaro
