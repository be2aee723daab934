// A weak handle to a scene object or component that reads as empty once its target is destroyed.
#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <stdexcept>

namespace Engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), liveness(target ? target->LivenessFlag() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // nullptr once the target was destroyed (at the end of the frame of its Destroy).
    T* Get() const { return liveness && liveness->alive ? target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Reaching through an empty handle is a programming error; it throws rather than crashing the loop.
    T* operator->() const {
        T* p = Get();
        if (!p)
            throw std::logic_error("the referenced object was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Same target (empty handles compare equal to each other and to nullptr).
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* target = nullptr;
    std::shared_ptr<Liveness> liveness;
};

} // namespace Engine
