// Routes the pointer: UI first (topmost element under it), then world colliders; keeps the keyboard focus.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Component;
class SceneManager;
class SceneObject;

class EventSystem {
public:
    // Once a frame, after the input state is updated and before Update.
    static void Process(SceneManager& scenes);
    // True while the pointer is over a UI element that takes the pointer, or a press began on one: game code
    // that reads touches itself leaves those to the UI.
    static bool IsPointerOverGameObject();
    // The topmost UI object under a screen point that takes the pointer; nullptr over the world.
    static SceneObject* RaycastUI(SceneManager& scenes, Vector2 screen);
    // The object whose handlers would get a press at that screen point: UI first, then colliders.
    static SceneObject* PressTargetAt(SceneManager& scenes, Vector2 screen);

    static Component* Selected();
    static void SetSelected(Component* component);
    static void Reset();
};

} // namespace Engine
