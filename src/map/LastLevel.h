// The map's last-level sign in wait mode: a press picks a random level from its list, the release arms
// the points of that level's win.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerHandlers.h"

#include <functional>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tovaro {

class LevelInfo;

class LastLevel : public Engine::Component,
                  public Engine::IPointerDownHandler,
                  public Engine::IPointerUpHandler {
public:
    // The levels the sign may open; empty means every level that ships.
    std::vector<int> levels;
    Engine::Ref<Engine::SceneObject> modal;
    // The level the sign opens; set by the press.
    int number = 0;
    Engine::Ref<LevelInfo> levelInfo;
    // The kit map's action for a chosen level (writes "OpenLevel", opens the pre-play menu).
    std::function<void(int)> openLevel;

    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void Press();
    void Release();
};

} // namespace Tovaro
