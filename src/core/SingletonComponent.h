// A component base with one registered instance per type, read through the static Instance.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Velmaro::Singleton {

template <class T> class SingletonComponent : public Engine::Component {
public:
    // Reads empty once the registered instance is destroyed.
    static inline Engine::Ref<T> Instance;

    // No instance gives false; otherwise the instance is registered (replacing any other) and true.
    virtual bool StartSingleton(T* myInstance) {
        if (!myInstance)
            return false;
        Instance = myInstance;
        return true;
    }
};

} // namespace Velmaro::Singleton
