/*
 * Compile builds the patterns the chosen replaceType needs; IsValid and Rewrite then run them
 * without changing the object. The two are independent: Rewrite does not validate, and IsValid
 * judges just the text it is given, so a caller who wants the rewritten text judged has to pass
 * that.
 */
#include "src/account/RegexInputRules.h"

namespace Tovaro::Account {

Engine::Result<RegexInputRules> RegexInputRules::Compile(const RegexInputSettings& settings) {
    using Out = Engine::Result<RegexInputRules>;
    auto validation = RegexPattern::Compile(settings.regex);
    if (!validation)
        return Out::Fail("regex: " + validation.ErrorText());
    RegexInputRules rules(settings, std::move(validation.Value()));
    // Patterns of a type not chosen are not compiled, so an error in them goes unreported.
    if (settings.replaceType == ReplaceType::Simple) {
        auto simple = RegexPattern::Compile(settings.pattern);
        if (!simple)
            return Out::Fail("pattern: " + simple.ErrorText());
        rules.simple = std::move(simple.Value());
    } else if (settings.replaceType == ReplaceType::Length) {
        for (size_t i = 0; i < settings.replaceTexts.size(); ++i) {
            const ReplaceText& entry = settings.replaceTexts[i];
            auto compiled = RegexPattern::Compile(entry.pattern);
            if (!compiled)
                return Out::Fail("replaceTexts[" + std::to_string(i) + "].pattern: " + compiled.ErrorText());
            rules.lengthRules.push_back({entry.lengthString, std::move(compiled.Value()), entry.replacement});
        }
    }
    return rules;
}

bool RegexInputRules::IsValid(const std::string& text, std::string* why) const {
    auto matched = validation.Matches(text);
    if (!matched) {
        if (why)
            *why = matched.ErrorText();
        return false;
    }
    // canNullOrEmpty does not skip the pattern: an empty text fails ^[0-9]+$ either way, while
    // ^[0-9]*$ matches it and the flag decides.
    if (settings.canNullOrEmpty)
        return *matched;
    return *matched && !text.empty();
}

std::string RegexInputRules::Rewrite(const std::string& edited, std::string* why) const {
    // Reads edited and assigns the target only on success, so a failed rule keeps the result
    // reached so far.
    auto apply = [&](const RegexPattern& pattern, const std::string& replacement, std::string& into) {
        auto rewritten = pattern.ReplaceAll(edited, replacement);
        if (rewritten)
            into = std::move(rewritten.Value());
        else if (why)
            *why = rewritten.ErrorText();
    };
    std::string text = edited;
    if (settings.replaceType == ReplaceType::Simple && simple) {
        apply(*simple, settings.replacement, text);
    } else if (settings.replaceType == ReplaceType::Length) {
        const std::optional<int> length = Utf16Length(edited);
        if (!length) {
            if (why)
                *why = "the text is not valid UTF-8";
            return text;
        }
        // The length is measured once, on the typed text. With two entries of length 8 and the
        // text 12345678, both run on 12345678 and the second result replaces the first; a rewrite
        // to 9 characters does not set off an entry of length 9.
        for (const LengthRule& rule : lengthRules)
            if (rule.length == *length)
                apply(rule.pattern, rule.replacement, text);
    }
    return text;
}

} // namespace Tovaro::Account
