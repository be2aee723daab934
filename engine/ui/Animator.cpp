/*
 * Drives an object's scale and its CanvasGroup's alpha from one current state. Play stores the
 * state's name and restarts its clock, Update advances the clock and hands ApplyPose the progress,
 * and a one-shot that reaches its end leads to the next state, to hiding the object or to rest.
 * States are looked up by name on each use, so the list may change between frames.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

namespace {
// Ease in and out so pops and fades look smooth.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}
} // namespace

// The returned reference lasts only until the list grows again, as the vector may move its
// elements.
AnimatorState& Animator::AddState(AnimatorState state) {
    states.push_back(std::move(state));
    return states.back();
}

const AnimatorState* Animator::Find(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name)
            return &s;
    return nullptr;
}

void Animator::OnEnable() {
    if (!defaultState.empty())
        Play(defaultState);
}

void Animator::SetTrigger(const std::string& trigger) {
    auto it = triggers.find(trigger);
    if (it == triggers.end()) {
        Log::Warning("Animator on '" + sceneObject()->name + "' has no trigger '" + trigger + "'");
        return;
    }
    Play(it->second);
}

void Animator::Play(const std::string& state) {
    const AnimatorState* s = Find(state);
    if (!s) {
        Log::Warning("Animator on '" + sceneObject()->name + "' has no state '" + state + "'");
        return;
    }
    current = state;
    elapsed = 0;
    ApplyPose(*s, 0);
}

float Animator::normalizedTime() const {
    const AnimatorState* s = Find(current);
    if (!s || s->duration <= 0)
        return 1;
    return s->loop ? std::fmod(elapsed / s->duration, 1.0f) : std::min(1.0f, elapsed / s->duration);
}

void Animator::ApplyPose(const AnimatorState& s, float t) {
    float k = t;
    if (s.loop) {
        // Two durations make one round trip: t = 1.5 gives phase 1.5 and k = 0.5, halfway back.
        const float phase = std::fmod(t, 2.0f); // there and back
        k = phase <= 1 ? phase : 2 - phase;
    }
    k = Smooth(std::clamp(k, 0.0f, 1.0f));
    transform().localScale = Vector3::Lerp(s.scaleFrom, s.scaleTo, k);
    // An existing group is written even when both alphas are 1; otherwise a state that follows a
    // fade would stay transparent.
    if (s.alphaFrom != 1 || s.alphaTo != 1 || GetComponent<CanvasGroup>()) {
        auto* group = GetComponent<CanvasGroup>();
        if (!group)
            group = sceneObject()->AddComponent<CanvasGroup>();
        group->alpha = s.alphaFrom + (s.alphaTo - s.alphaFrom) * k;
    }
}

void Animator::Update() {
    const AnimatorState* s = Find(current);
    if (!s)
        return;
    elapsed += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float t = s->duration > 0 ? elapsed / s->duration : 1;
    if (s->loop) {
        ApplyPose(*s, t);
        return;
    }
    ApplyPose(*s, std::min(t, 1.0f));
    if (t < 1)
        return;
    // Copies are needed because a listener may add states, which can move the one s points to.
    const std::string ended = current;
    const std::string next = s->next;
    const bool hide = s->deactivateAtEnd;
    current.clear();
    onStateEnd.Invoke(ended);
    if (!next.empty())
        Play(next);
    else if (hide)
        sceneObject()->SetActive(false);
}

} // namespace Engine
