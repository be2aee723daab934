// A text input that checks itself against a regular expression and can rewrite what was typed at the end of
// editing; every form of the game is built from these. Placed on the object of an Engine::InputField.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "src/account/RegexInputRules.h"
#include "src/account/ReplaceText.h"

#include <optional>
#include <string>
#include <vector>

namespace Tovaro::Account {

class RegexInputField : public Engine::Component {
public:
    // Settings, set where the form is composed, before the first edit: the patterns are compiled once, on
    // first use. An invalid pattern is logged once, naming the input, and the input is then never valid.
    std::string regex;
    std::string notValidadeMenssage;
    bool canNullOrEmpty = false;
    ReplaceType replaceType = ReplaceType::None;
    std::string replacement;
    std::string pattern;
    std::vector<ReplaceText> replaceTexts;

    Engine::Event<> onValidateSucess;
    Engine::Event<> onValidateNotSucess;

    // The text input on the same object (also before the component's object was first active).
    Engine::InputField* inputField() const;

    bool IsValidade();

    void Awake() override;
    void OnDestroy() override;

private:
    void OnEndEdit(const std::string& edited);
    // The compiled rules, or nothing when a pattern does not compile.
    const RegexInputRules* Rules();
    std::string Name() const;

    Engine::Ref<Engine::InputField> input;
    Engine::EventToken endEditToken;
    std::optional<RegexInputRules> rgx;
    bool compiled = false;
};

} // namespace Tovaro::Account
