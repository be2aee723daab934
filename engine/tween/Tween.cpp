/*
 * Forwards static calls to the tween runner of the current application. Without an application the
 * lookup logs an error and the calls fall back: creation returns an empty handle, Kill does
 * nothing and IsActive answers false.
 */
#include "engine/tween/Tween.h"

#include "engine/app/Application.h"
#include "engine/log/Log.h"

namespace Engine {

namespace {
// Looked up on each call and not cached, so no pointer to a former application's runner is kept.
TweenRunner* Runner() {
    Application* app = Application::Current();
    if (!app) {
        Log::Error("Tween used without a running application");
        return nullptr;
    }
    return &app->Tweens();
}
} // namespace

TweenHandle Tween::DelayedCall(SceneObject* target, float seconds, std::function<void()> call) {
    auto* runner = Runner();
    // Without a runner the callback is dropped uncalled.
    return runner ? runner->DelayedCall(target, seconds, std::move(call)) : TweenHandle{};
}

TweenHandle Tween::Scale(SceneObject* target, Vector3 to, float seconds, Ease ease, std::function<void()> onComplete) {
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
