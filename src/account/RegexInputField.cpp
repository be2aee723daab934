/*
 * Connects the text input on the same object to its RegexInputRules. When an edit ends, the text
 * is rewritten if a replaceType is set, then validated, and one of the two events is raised.
 * IsValidade can also be called on its own: it judges the input's present text and raises nothing.
 */
#include "src/account/RegexInputField.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

namespace Tovaro::Account {

void RegexInputField::Awake() {
    input = Engine::Ref<Engine::InputField>(GetComponent<Engine::InputField>());
    if (Engine::InputField* field = input.Get())
        endEditToken = field->onEndEdit.Add([this](std::string edited) { OnEndEdit(edited); });
    else
        Engine::Log::Error("RegexInputField " + Name() + ": no text input on its object");
}

void RegexInputField::OnDestroy() {
    if (Engine::InputField* field = input.Get())
        field->onEndEdit.Remove(endEditToken);
}

Engine::InputField* RegexInputField::inputField() const {
    if (Engine::InputField* field = input.Get())
        return field;
    // Awake fills the stored Ref, so before that the input is looked up on the object.
    return GetComponent<Engine::InputField>();
}

std::string RegexInputField::Name() const {
    return sceneObject() ? "'" + sceneObject()->name + "'" : "(detached)";
}

const RegexInputRules* RegexInputField::Rules() {
    if (!compiled) {
        // Set before compiling, so a bad pattern is not compiled again on each validation.
        compiled = true;
        // Filled by position: replacement comes before pattern in RegexInputSettings, and as both
        // are strings a swap would still compile.
        auto rules = RegexInputRules::Compile(
            {regex, canNullOrEmpty, replaceType, replacement, pattern, replaceTexts});
        if (rules)
            rgx.emplace(std::move(rules.Value()));
        else
            Engine::Log::Error("RegexInputField " + Name() + ": " + rules.ErrorText() +
                               "; the input is never valid");
    }
    return rgx ? &*rgx : nullptr;
}

bool RegexInputField::IsValidade() {
    const RegexInputRules* rules = Rules();
    Engine::InputField* field = inputField();
    if (!rules || !field)
        return false;
    std::string why;
    // why stays empty on a plain mismatch and is filled only when the match itself fails, so
    // ordinary typing errors are not logged.
    const bool valid = rules->IsValid(field->text(), &why);
    // The reason only: the text may be personal.
    if (!why.empty())
        Engine::Log::Warning("RegexInputField " + Name() + ": not valid, " + why);
    return valid;
}

void RegexInputField::OnEndEdit(const std::string& edited) {
    const RegexInputRules* rules = Rules();
    Engine::InputField* field = input.Get();
    if (rules && field && replaceType != ReplaceType::None) {
        std::string why;
        std::string rewritten = rules->Rewrite(edited, &why);
        if (!why.empty())
            Engine::Log::Warning("RegexInputField " + Name() + ": not rewritten, " + why);
        // Must come before IsValidade, which reads the text from the input and so judges the
        // rewritten form.
        field->SetText(rewritten);
    }
    if (IsValidade())
        onValidateSucess.Invoke();
    else
        onValidateNotSucess.Invoke();
}

} // namespace Tovaro::Account
