/*
 * Each change of the text runs IsValid on its upper-cased form and raises onValid or onInvalid, so
 * listeners get a verdict per change and not only when it flips.
 */
#include "src/referral/InviteCodeInput.h"

#include "common/InviteCode.h"
#include "engine/ui/InputField.h"

#include <cctype>

namespace Tovaro::Referral {

void InviteCodeInput::Awake() {
    Engine::InputField* field = input.Get();
    if (!field)
        return;
    // The limit keeps typed text from growing past the length of a code.
    field->characterLimit = static_cast<int>(Common::InviteCode::kLength);
    Engine::Ref<InviteCodeInput> self(this);
    changed = field->onValueChanged.Add([self](const std::string&) {
        if (InviteCodeInput* me = self.Get())
            (me->IsValid() ? me->onValid : me->onInvalid).Invoke();
    });
}

void InviteCodeInput::OnDestroy() {
    if (Engine::InputField* field = input.Get())
        field->onValueChanged.Remove(changed);
}

std::string InviteCodeInput::Text() const {
    const Engine::InputField* field = input.Get();
    std::string text = field ? field->text() : std::string();
    // toupper is undefined for negative values other than EOF, so each char goes through unsigned
    // char first.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool InviteCodeInput::IsValid() const {
    return Common::InviteCode::IsCode(Text());
}

void InviteCodeInput::Clear() {
    if (Engine::InputField* field = input.Get())
        field->SetText("");
}

} // namespace Tovaro::Referral
