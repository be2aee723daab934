// Small helpers on scene objects.
#pragma once

namespace Engine {
class SceneObject;
}

class SceneObjectExtensions {
public:
    // Sets the active flag only when it differs, so no redundant enable or disable runs. A missing object
    // is ignored.
    static void ActivateWhenNeeded(Engine::SceneObject* object, bool active);
};
