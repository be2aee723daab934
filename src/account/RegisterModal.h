// An abstract form built from an ordered list of self-validating inputs: it refuses to send while one is
// invalid, showing that input's message, and hands the texts of all of them, in list order, to its subclass.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Tovaro::Account {

class RegexInputField;

class RegisterModal : public Engine::Component {
public:
    // Set where the form is composed, before the component's object is first active; the subclasses read
    // the values by position, so the order is part of each form's contract.
    std::vector<Engine::Ref<RegexInputField>> regexInputFields;
    Engine::Ref<Engine::Text> alertText;
    std::string errorStr;

    void AddRegexInputField(RegexInputField* rx);
    void SendMenssageEventButton();
    bool CheckValidadetes();
    void SetError(const std::string& error);
    void ClearForm();
    virtual void SendMenssage(const std::vector<std::string>& values) = 0;

    void Awake() final { SetUp(); }

protected:
    // The set-up when the component is created; a subclass that overrides it runs this one first.
    virtual void SetUp();
};

} // namespace Tovaro::Account
