// The overlay both replays draw over the game: the canvas "CanvasSimulate" that survives scene loads, with
// the pointer image under it.
#pragma once

#include <memory>

namespace Engine {
class SceneObject;
class Sprite;
} // namespace Engine

class Pointer;

struct ReplayOverlay {
    Engine::SceneObject* canvasSimulate = nullptr;
    Engine::SceneObject* pointer = nullptr;
    Pointer* pointerScript = nullptr;

    // The pointer starts hidden. raycastTarget: whether the pointer image catches touches.
    static ReplayOverlay Build(const std::shared_ptr<Engine::Sprite>& pointerClick, bool raycastTarget);

    static constexpr int kSortingOrder = 12;
};
