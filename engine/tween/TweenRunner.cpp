/*
 * Keeps delayed calls and scale tweens in one list and steps them by the frame's delta until their
 * duration is reached, when the callback runs once. Entries hold their target through a Ref, and
 * one whose object is gone ends without its callback. Killing or finishing only marks an entry
 * dead; the outermost Advance removes the dead ones at its end, so indexes stay valid while
 * callbacks add or kill tweens.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {

namespace {
// Maps progress 0..1 onto a curve that starts at 0 and ends at 1. OutBack overshoots on the way: t
// = 0.5 gives about 1.09.
float Eased(Ease ease, float t) {
    switch (ease) {
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::OutBack: {
        const float c1 = 1.70158f;
        const float c3 = c1 + 1;
        float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    default:
        return t;
    }
}

// An exception escaping from here would leave `advancing` above zero, and dead entries would then
// never be erased.
void RunGuarded(const std::function<void()>& call) {
    if (!call)
        return;
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in tween callback: ") + e.what());
    } catch (...) {
        Log::Error("Exception in tween callback");
    }
}
} // namespace

TweenHandle TweenRunner::Add(Entry entry) {
    if (!entry.target) {
        Log::Warning("A tween was requested on a missing object and is ignored");
        return {};
    }
    // Ids start at 1, so the 0 of an empty handle matches no entry.
    entry.id = nextId++;
    entries.push_back(std::move(entry));
    return {entries.back().id};
}

TweenHandle TweenRunner::DelayedCall(SceneObject* target, float seconds, std::function<void()> call) {
    Entry e{};
    e.kind = Kind::Delay;
    e.target = target;
    // Zero or negative times finish on the next Advance, not inside this call.
    e.duration = seconds > 0 ? seconds : 0;
    e.call = std::move(call);
    return Add(std::move(e));
}

TweenHandle TweenRunner::Scale(SceneObject* target, Vector3 to, float seconds, Ease ease,
                               std::function<void()> onComplete) {
    Entry e{};
    e.kind = Kind::Scale;
    e.target = target;
    e.duration = seconds > 0 ? seconds : 0;
    e.to = to;
    e.ease = ease;
    e.call = std::move(onComplete);
    return Add(std::move(e));
}

void TweenRunner::Kill(SceneObject* target) {
    for (auto& e : entries)
        if (e.target.Get() == target)
            e.dead = true;
}

void TweenRunner::Kill(TweenHandle handle) {
    for (auto& e : entries)
        if (e.id == handle.id)
            e.dead = true;
}

void TweenRunner::KillAll() {
    for (auto& e : entries)
        e.dead = true;
}

bool TweenRunner::IsActive(TweenHandle handle) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.dead && e.target; });
}

size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.dead && e.target; }));
}

void TweenRunner::Advance(float deltaTime) {
    // Counts nesting: if a callback calls Advance again, the inner call must not erase entries the
    // outer loop still indexes.
    ++advancing;
    // Tweens added by a callback start on the next frame.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].dead)
            continue;
        SceneObject* target = entries[i].target.Get();
        if (!target) {
            entries[i].dead = true; // bound to its object: it dies with it, silently
            continue;
        }
        Entry& e = entries[i];
        // The starting scale is read on the first step, so changes made since the tween was
        // requested count.
        if (e.kind == Kind::Scale && !e.begun)
            e.from = target->transform.localScale;
        e.begun = true;
        e.elapsed += deltaTime;
        // The tolerance lets summed float steps that land just under the duration finish now and
        // not a frame later.
        bool done = e.elapsed + 1e-6f >= e.duration;
        if (e.kind == Kind::Scale) {
            float t = done ? 1.0f : Eased(e.ease, e.elapsed / e.duration);
            target->transform.localScale = Vector3::Lerp(e.from, e.to, t);
        }
        if (done) {
            // Marked before the callback, so IsActive is already false inside it.
            e.dead = true;
            auto call = std::move(e.call); // the callback may add tweens and move the vector
            // `e` may dangle after this call, so nothing below may use it.
            RunGuarded(call);
        }
    }
    --advancing;
    if (advancing == 0)
        std::erase_if(entries, [](const Entry& e) { return e.dead; });
}

} // namespace Engine
