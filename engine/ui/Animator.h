// A small state animator: named states that tween scale and alpha, triggers that switch states, one-shots.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

struct AnimatorState {
    std::string name;
    float duration = 0.3f;
    bool loop = false;
    Vector3 scaleFrom = Vector3::One();
    Vector3 scaleTo = Vector3::One();
    float alphaFrom = 1;
    float alphaTo = 1;
    // Looping states go back and forth; one-shots end and then go to `next` (when set) ...
    std::string next;
    // ... or hide their object ("disappear").
    bool deactivateAtEnd = false;
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    // Trigger name to state name.
    std::map<std::string, std::string> triggers;
    std::string defaultState;
    bool useUnscaledTime = true;
    // Raised with the state's name when a one-shot state ends.
    Event<std::string> onStateEnd;

    AnimatorState& AddState(AnimatorState state);
    // Unknown triggers and states are logged as warnings and change nothing.
    void SetTrigger(const std::string& trigger);
    void Play(const std::string& state);
    const std::string& CurrentState() const { return current; }
    // 0..1 through the current state (looping states wrap).
    float normalizedTime() const;

    void OnEnable() override;
    void Update() override;

private:
    const AnimatorState* Find(const std::string& name) const;
    void ApplyPose(const AnimatorState& s, float t);
    std::string current;
    float elapsed = 0;
};

} // namespace Engine
