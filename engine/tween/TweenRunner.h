// Advances the delayed calls and scale tweens of objects once per frame on scaled time.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class SceneObject;

// Identifies one tween for Tween::Kill; empty and finished handles are harmless.
struct TweenHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;
};

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack };

class TweenRunner {
public:
    TweenHandle DelayedCall(SceneObject* target, float seconds, std::function<void()> call);
    TweenHandle Scale(SceneObject* target, Vector3 to, float seconds, Ease ease = Ease::Linear,
                      std::function<void()> onComplete = {});
    // Completion callbacks of killed tweens are not called.
    void Kill(SceneObject* target);
    void Kill(TweenHandle handle);
    void KillAll();
    bool IsActive(TweenHandle handle) const;
    size_t ActiveCount() const;

    // Called once per frame by the application with that frame's scaled delta.
    void Advance(float deltaTime);

private:
    enum class Kind { Delay, Scale };
    struct Entry {
        uint64_t id;
        Kind kind;
        Ref<SceneObject> target;
        float elapsed = 0;
        float duration = 0;
        bool begun = false;
        bool dead = false;
        Vector3 from;
        Vector3 to;
        Ease ease = Ease::Linear;
        std::function<void()> call;
    };
    TweenHandle Add(Entry entry);

    std::vector<Entry> entries;
    uint64_t nextId = 1;
    int advancing = 0;
};

} // namespace Engine
