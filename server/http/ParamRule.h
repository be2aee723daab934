// The declaration of one request parameter (query, path segment or body field): its type, its limits and
// whether its value is personal, and the check that turns its text into a typed value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Server {

enum class ParamKind { Text, Integer, Enumeration };

// A checked value: a whole number for Integer, the text for Text and Enumeration; monostate when an
// optional parameter is absent.
using ParamValue = std::variant<std::monostate, int64_t, std::string>;

struct ParamRule {
    std::string name;
    ParamKind kind = ParamKind::Text;
    bool required = true;
    // Kept out of the access log: the log names the parameter, never its value.
    bool personal = false;
    // Text: a value that starts with one of these is personal, though the parameter is not (a ledger type
    // that carries a device identifier).
    std::vector<std::string> personalPrefixes;
    size_t minLength = 1;
    size_t maxLength = 128;
    // Text: every byte must be one of these; empty means any printable ASCII or UTF-8 byte (never a control).
    std::string allowed;
    int64_t minValue = INT32_MIN;
    int64_t maxValue = INT32_MAX;
    std::vector<std::string> choices;

    static ParamRule Text(std::string name, size_t maxLength, std::string allowed = {});
    static ParamRule Integer(std::string name, int64_t minValue = INT32_MIN, int64_t maxValue = INT32_MAX);
    static ParamRule Choice(std::string name, std::vector<std::string> choices);
    ParamRule Optional() && {
        required = false;
        return std::move(*this);
    }
    ParamRule MinLength(size_t n) && {
        minLength = n;
        return std::move(*this);
    }
    ParamRule Personal() && {
        personal = true;
        return std::move(*this);
    }
    ParamRule PersonalWhenStarting(std::string prefix) && {
        personalPrefixes.push_back(std::move(prefix));
        return std::move(*this);
    }
    // Whether the access log must leave out this checked value.
    bool IsPersonal(const ParamValue& value) const;

    // The value of the text by this rule, or the error text, which names the parameter.
    struct Checked {
        ParamValue value;
        std::string error; // empty when valid
    };
    Checked Check(const std::string& text) const;
    // Empty when the declaration is usable; else why not (a name that is no identifier, limits crossed).
    std::string DeclarationError() const;
};

// Device identifiers, invite codes, ledger types: letters, digits and a few separators.
inline constexpr std::string_view kIdentifierChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.:";

} // namespace Server
