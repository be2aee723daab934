// The invite code input: a text input that checks its text against the invite code's rule on every change
// and says whether it is valid, with the message to show when it is not.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class InputField;
}

namespace Tovaro::Referral {

class InviteCodeInput : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> input;
    std::string notValidadeMenssage;
    Engine::Event<> onValid, onInvalid;

    void Awake() override;
    void OnDestroy() override;

    bool IsValid() const;
    // The text as typed, upper-cased: codes are written in capitals, and a player may type them in lower
    // case.
    std::string Text() const;
    void Clear();

private:
    Engine::EventToken changed;
};

} // namespace Tovaro::Referral
