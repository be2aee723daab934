/*
 * Builds parameter declarations and turns a parameter's text into a typed value by them. The
 * factories fill in just the limits their kind reads, and Check picks a checker by that kind,
 * which answers with an error text that is empty for a valid value. DeclarationError judges the
 * rule itself, while IsPersonal judges a value Check has already converted.
 */
#include "server/http/ParamRule.h"

#include <charconv>

namespace Server {

ParamRule ParamRule::Text(std::string name, size_t maxLength, std::string allowed) {
    ParamRule rule;
    rule.name = std::move(name);
    rule.kind = ParamKind::Text;
    rule.maxLength = maxLength;
    rule.allowed = std::move(allowed);
    return rule;
}

ParamRule ParamRule::Integer(std::string name, int64_t minValue, int64_t maxValue) {
    ParamRule rule;
    rule.name = std::move(name);
    rule.kind = ParamKind::Integer;
    // The longest int64_t, -9223372036854775808, has 20 characters. CheckInteger compares with a
    // 20 of its own and does not read this field.
    rule.maxLength = 20;
    rule.minValue = minValue;
    rule.maxValue = maxValue;
    return rule;
}

ParamRule ParamRule::Choice(std::string name, std::vector<std::string> choices) {
    ParamRule rule;
    rule.name = std::move(name);
    rule.kind = ParamKind::Enumeration;
    rule.choices = std::move(choices);
    return rule;
}

namespace {

// Lengths count bytes, so a two-byte UTF-8 character uses up two of maxLength. An empty value
// passes only when minLength is 0.
std::string CheckText(const ParamRule& rule, const std::string& value) {
    if (value.size() < rule.minLength)
        return value.empty()
                   ? "parameter '" + rule.name + "' is empty"
                   : "parameter '" + rule.name + "' is shorter than " + std::to_string(rule.minLength);
    if (value.size() > rule.maxLength)
        return "parameter '" + rule.name + "' is longer than " + std::to_string(rule.maxLength) + " bytes";
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        // The byte must be unsigned here: where char is signed, the first byte of "é" (0xC3) would
        // be -61 and fail the test against 0x20.
        bool ok =
            rule.allowed.empty() ? (byte >= 0x20 && byte != 0x7f) : rule.allowed.find(c) != std::string::npos;
        if (!ok)
            return "parameter '" + rule.name + "' holds a character that is not allowed";
    }
    return {};
}

std::string CheckInteger(const ParamRule& rule, const std::string& value, int64_t& number) {
    if (value.empty())
        return "parameter '" + rule.name + "' is empty";
    const char* first = value.data();
    const char* last = value.data() + value.size();
    // from_chars takes no leading '+'; a sign must be '-' and a digit must follow.
    auto [ptr, ec] = std::from_chars(first, last, number);
    // Tested before the syntax error so that 25 digits are reported as out of range. The length
    // test also stops zero-padded text, such as 21 zeros, that would parse as 0.
    if (ec == std::errc::result_out_of_range || value.size() > 20)
        return "parameter '" + rule.name + "' is out of range";
    // Parsing stops at the first character that is no digit: "12x" yields 12 with ptr at the 'x',
    // so success alone does not prove the whole text was a number.
    if (ec != std::errc{} || ptr != last)
        return "parameter '" + rule.name + "' is not a whole number";
    if (number < rule.minValue || number > rule.maxValue)
        return "parameter '" + rule.name + "' is out of range (" + std::to_string(rule.minValue) + " to " +
               std::to_string(rule.maxValue) + ")";
    return {};
}

} // namespace

// On an error the value stays monostate, so a caller must look at the error before it takes
// monostate for an absent parameter.
ParamRule::Checked ParamRule::Check(const std::string& text) const {
    Checked checked;
    switch (kind) {
    case ParamKind::Text:
        checked.error = CheckText(*this, text);
        if (checked.error.empty())
            checked.value = text;
        break;
    case ParamKind::Integer: {
        int64_t number = 0;
        checked.error = CheckInteger(*this, text, number);
        if (checked.error.empty())
            checked.value = number;
        break;
    }
    case ParamKind::Enumeration:
        for (const auto& choice : choices)
            if (choice == text)
                checked.value = text;
        // Index 0 is monostate, so no choice matched. An accepted empty choice would still hold a
        // string, at index 2.
        if (checked.value.index() == 0)
            checked.error = "parameter '" + name + "' is not one of the accepted values";
        break;
    }
    return checked;
}

std::string ParamRule::DeclarationError() const {
    if (name.empty() || name.size() > 64)
        return "a parameter name has 1 to 64 characters";
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return "parameter name '" + name + "' is not letters, digits and '_'";
    // Equal limits are fine and leave exactly one accepted value.
    if (kind == ParamKind::Integer && minValue > maxValue)
        return "parameter '" + name + "' has a minimum above its maximum";
    if (kind == ParamKind::Text && minLength > maxLength)
        return "parameter '" + name + "' has a minimum length above its maximum";
    if (kind == ParamKind::Enumeration && choices.empty())
        return "parameter '" + name + "' has no accepted values";
    return {};
}

bool ParamRule::IsPersonal(const ParamValue& value) const {
    if (personal)
        return true;
    // Prefixes apply to text alone; a whole number is personal only through the flag. The
    // comparison is case-sensitive.
    const auto* text = std::get_if<std::string>(&value);
    if (!text)
        return false;
    for (const std::string& prefix : personalPrefixes)
        if (text->starts_with(prefix))
            return true;
    return false;
}

} // namespace Server
