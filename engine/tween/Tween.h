// The tween calls the game makes, on the runner the running application passed in: delayed calls and scale
// tweens bound to an object (they die silently with it) and cancelling all of an object's tweens.
#pragma once

#include "engine/tween/TweenRunner.h"

#include <functional>

namespace Engine {

class Tween {
public:
    static TweenHandle DelayedCall(SceneObject* target, float seconds, std::function<void()> call);
    static TweenHandle Scale(SceneObject* target, Vector3 to, float seconds, Ease ease = Ease::Linear,
                             std::function<void()> onComplete = {});
    static void Kill(SceneObject* target);
    static void Kill(TweenHandle handle);
    static bool IsActive(TweenHandle handle);

    // The application passes its runner in while it runs (null when none is running).
    static void SetCurrent(TweenRunner* runner);
};

} // namespace Engine
