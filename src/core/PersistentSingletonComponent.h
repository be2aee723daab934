// A single-instance component that survives scene loads; a later duplicate removes its own scene object.
#pragma once

#include "engine/scene/SceneObject.h"
#include "src/core/SingletonComponent.h"

namespace Velmaro::Singleton {

template <class T> class PersistentSingletonComponent : public SingletonComponent<T> {
public:
    bool StartSingleton(T* myInstance) override {
        if (!myInstance)
            return false;
        T* registered = SingletonComponent<T>::Instance.Get();
        if (registered && registered != myInstance) {
            Engine::Destroy(this->sceneObject());
            return false;
        }
        SingletonComponent<T>::Instance = myInstance;
        Engine::DontDestroyOnLoad(myInstance->sceneObject());
        return true;
    }
};

} // namespace Velmaro::Singleton
