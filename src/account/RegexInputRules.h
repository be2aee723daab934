// The rules of one self-validating input, compiled once: the validation pattern and the rewrite applied at
// the end of editing. RegexInputField and `tovaro ctl regex test` both run them.
#pragma once

#include "engine/core/Result.h"
#include "src/account/RegexPattern.h"
#include "src/account/ReplaceText.h"

#include <optional>
#include <string>
#include <vector>

namespace Tovaro::Account {

struct RegexInputSettings {
    std::string regex;
    bool canNullOrEmpty = false;
    ReplaceType replaceType = ReplaceType::None;
    std::string replacement, pattern;      // Simple
    std::vector<ReplaceText> replaceTexts; // Length
};

class RegexInputRules {
public:
    // Every pattern compiled; the failure names which one (the validation pattern, the rewrite, entry N).
    static Engine::Result<RegexInputRules> Compile(const RegexInputSettings& settings);

    // A match anywhere, and not empty unless canNullOrEmpty. A failed match (limit, invalid UTF-8) is not
    // valid; its reason, never the text, is given in `why`.
    bool IsValid(const std::string& text, std::string* why = nullptr) const;

    // The edited text after the rewrite: Simple replaces every match; Length runs every entry whose length
    // equals the text's in UTF-16 units, each from the edited text, so the last one wins. A failed rewrite
    // leaves the text as typed and says why.
    std::string Rewrite(const std::string& edited, std::string* why = nullptr) const;

private:
    struct LengthRule {
        int length = 0;
        RegexPattern pattern;
        std::string replacement;
    };
    RegexInputRules(RegexInputSettings settings, RegexPattern validation)
        : settings(std::move(settings)), validation(std::move(validation)) {}

    RegexInputSettings settings;
    RegexPattern validation;
    std::optional<RegexPattern> simple;
    std::vector<LengthRule> lengthRules;
};

} // namespace Tovaro::Account
