/*
 * Forwards static tween calls to one shared runner pointer, which SetCurrent must fill first.
 * Without a runner the calls log an error and do nothing, returning an empty handle or false where
 * a result is expected.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"

namespace Engine {

namespace {
TweenRunner* current = nullptr;

TweenRunner* Runner() {
    if (!current)
        Log::Error("Tween used without a running application");
    return current;
}
} // namespace

// Stores the pointer without owning it, so it has to be set back to null before the runner is
// destroyed.
void Tween::SetCurrent(TweenRunner* runner) {
    current = runner;
}

TweenHandle Tween::DelayedCall(SceneObject* target, float seconds, std::function<void()> call) {
    auto* runner = Runner();
    return runner ? runner->DelayedCall(target, seconds, std::move(call)) : TweenHandle{};
}

TweenHandle Tween::Scale(SceneObject* target, Vector3 to, float seconds, Ease ease,
                         std::function<void()> onComplete) {
    auto* runner = Runner();
    return runner ? runner->Scale(target, to, seconds, ease, std::move(onComplete)) : TweenHandle{};
}

void Tween::Kill(SceneObject* target) {
    if (auto* runner = Runner())
        runner->Kill(target);
}

void Tween::Kill(TweenHandle handle) {
    if (auto* runner = Runner())
        runner->Kill(handle);
}

bool Tween::IsActive(TweenHandle handle) {
    auto* runner = Runner();
    return runner && runner->IsActive(handle);
}

} // namespace Engine
