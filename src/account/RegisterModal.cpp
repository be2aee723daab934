/*
 * Wires a list of self-checking inputs to one alert text and gates sending on them. SetUp
 * subscribes to the non-null inputs composed into the list, and from then on their validation
 * events set or clear the alert. A press of the send button runs CheckValidadetes, which leaves
 * the refusing message in errorStr; only when it passes are the texts collected for the subclass's
 * SendMenssage.
 */
#include "src/account/RegisterModal.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "src/account/RegexInputField.h"

#include <algorithm>

namespace Tovaro::Account {

void RegisterModal::SetUp() {
    // A copy: AddRegexInputField appends only what is missing, so the list does not change under the loop.
    const auto inputs = regexInputFields;
    for (const auto& rx : inputs)
        AddRegexInputField(rx.Get());
}

void RegisterModal::AddRegexInputField(RegexInputField* rx) {
    if (!rx)
        return;
    // Only the listing is guarded against duplicates. The handlers below are added on each call,
    // which is how SetUp connects inputs that were listed beforehand.
    const bool listed = std::any_of(regexInputFields.begin(), regexInputFields.end(),
                                    [rx](const Engine::Ref<RegexInputField>& r) { return r.Get() == rx; });
    if (!listed)
        regexInputFields.emplace_back(rx);
    Engine::Ref<RegisterModal> self(this);
    Engine::Ref<RegexInputField> input(rx);
    rx->onValidateSucess.Add([self] {
        if (RegisterModal* m = self.Get())
            m->SetError("");
    });
    rx->onValidateNotSucess.Add([self, input] {
        RegisterModal* m = self.Get();
        RegexInputField* field = input.Get();
        if (m && field)
            m->SetError(field->notValidadeMenssage);
    });
}

bool RegisterModal::CheckValidadetes() {
    for (const auto& ref : regexInputFields) {
        RegexInputField* rx = ref.Get();
        // Stops at the first failure in list order, so that input's message is the one shown. A
        // null entry also refuses the form, with an empty message.
        if (!rx || !rx->IsValidade()) {
            errorStr = rx ? rx->notValidadeMenssage : std::string();
            return false;
        }
    }
    return true;
}

void RegisterModal::SendMenssageEventButton() {
    if (!CheckValidadetes()) {
        SetError(errorStr);
        return;
    }
    std::vector<std::string> values;
    for (const auto& ref : regexInputFields) {
        Engine::InputField* field = ref.Get() ? ref.Get()->inputField() : nullptr;
        // A missing field still adds an empty string, so the values after it keep their positions.
        values.push_back(field ? field->text() : std::string());
    }
    SendMenssage(values);
}

void RegisterModal::SetError(const std::string& error) {
    if (Engine::Text* text = alertText.Get())
        text->text = error;
}

void RegisterModal::ClearForm() {
    for (const auto& ref : regexInputFields)
        if (RegexInputField* rx = ref.Get())
            if (Engine::InputField* field = rx->inputField())
                field->SetText("");
}

} // namespace Tovaro::Account
