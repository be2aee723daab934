// A scene-wide search for the components that implement an interface.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <vector>

class FindInterfaces {
public:
    // Every component of the active scene, active or inactive, that implements T, in hierarchy order:
    // each root object in scene order, then its descendants depth first.
    template <class T> static std::vector<T*> Find() {
        std::vector<T*> found;
        Engine::SceneManager* manager = Engine::SceneManager::Current();
        if (!manager)
            return found;
        for (Engine::SceneObject* root : manager->GetActiveScene().GetRootObjects())
            for (T* match : root->GetComponentsInChildren<T>(true))
                found.push_back(match);
        return found;
    }
};
