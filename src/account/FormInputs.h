// The rules of the account forms' inputs, read from data/Account/FormInputs.json by the name a form asks for.
#pragma once

#include "engine/core/Result.h"
#include "src/account/RegexInputRules.h"

#include <string>

namespace Tovaro::Account {

class RegexInputField;

struct FormInput {
    RegexInputSettings settings;
    int messageId = 135; // the text id of the message shown while invalid
};

class FormInputs {
public:
    // The entry of that name; the failure names the file and the entry.
    static Engine::Result<FormInput> Get(const std::string& name);
    // Gives the field the entry's rules and message (in the current language). A missing entry is logged
    // and leaves the field with a pattern that never matches, so nothing unchecked is sent.
    static void Apply(RegexInputField& field, const std::string& name);
};

} // namespace Tovaro::Account
