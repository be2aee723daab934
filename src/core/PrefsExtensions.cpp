/*
 * Stores booleans, enciphered strings and numbers as text in the preference store, and parses them
 * back strictly. Integers and floats are turned into text, get a suffix on their key and then pass
 * through the enciphered string pair, which enciphers key and value separately. The parsers return
 * nothing on bad text, and the getters turn that into PrefsFormatError, while an empty text means
 * the default.
 */
#include "src/core/PrefsExtensions.h"

#include "engine/culture/Culture.h"
#include "engine/text/NumberFormat.h"
#include "src/core/Crypt.h"
#include "src/core/ValueCipher.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Tovaro {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's text, so that text must outlive it. Text made only of
// spaces gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

// Accepts surrounding spaces and a leading plus, which from_chars itself refuses. The end check
// rejects "12abc", where parsing stops after 12, and a number too large for 64 bits gives nothing.
std::optional<long long> PrefsExtensions::ParseWhole(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Parsing in 64 bits first lets the range be checked before narrowing: 2147483648 parses but is
// one above the limit, so it gives nothing instead of wrapping.
std::optional<std::int32_t> PrefsExtensions::ParseInt(std::string_view text) {
    auto value = ParseWhole(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// If the formatter yields no text, std::to_string supplies it, so a string is returned either way.
std::string PrefsExtensions::FloatText(float value) {
    auto text = Engine::NumberFormat::Float(value, "", Engine::Culture::Current());
    return text ? *text : std::to_string(value);
}

// Rewrites the culture's text into the form from_chars reads. With "," as decimal and "." as group
// separator, "1.234,5" becomes "1234.5".
std::optional<float> PrefsExtensions::ParseFloat(std::string_view input) {
    const auto& culture = Engine::Culture::Current();
    std::string_view text = Trim(input);
    // The special symbols must match the whole trimmed text exactly, and are tested before any
    // character is rewritten.
    if (text == culture.nanSymbol)
        return std::numeric_limits<float>::quiet_NaN();
    if (text == culture.positiveInfinitySymbol)
        return std::numeric_limits<float>::infinity();
    if (text == culture.negativeInfinitySymbol)
        return -std::numeric_limits<float>::infinity();
    // The culture's separators become the invariant ones; group separators are allowed and dropped.
    std::string plain;
    // Separators and the minus sign are matched as whole strings because they can be longer than
    // one byte. The index therefore advances by the length of whatever matched.
    for (size_t i = 0; i < text.size();) {
        auto rest = text.substr(i);
        if (!culture.decimalSeparator.empty() && rest.starts_with(culture.decimalSeparator)) {
            plain.push_back('.');
            i += culture.decimalSeparator.size();
        } else if (!culture.groupSeparator.empty() && rest.starts_with(culture.groupSeparator)) {
            i += culture.groupSeparator.size();
        } else if (!culture.negativeSign.empty() && rest.starts_with(culture.negativeSign)) {
            plain.push_back('-');
            i += culture.negativeSign.size();
        } else {
            char c = text[i++];
            // Only a point or comma that matched no separator above gets here. Copying the point
            // would let "1.5" pass in a culture that writes "1,5".
            if (c == '.' || c == ',')
                return std::nullopt; // a separator of another culture
            plain.push_back(c);
        }
    }
    std::string_view digits = plain;
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    if (digits.empty())
        return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Leftover characters and values outside the float range, such as "1e50", both give nothing.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

bool PrefsExtensions::GetBool(std::string_view key, bool defaultValue) {
    // The default goes in as text, so an absent entry takes the same path as a stored one.
    auto stored = Engine::PlayerPrefs::GetString(BoolKey(key), defaultValue ? "True" : "False");
    auto text = Trim(stored);
    if (Engine::EqualsIgnoreCase(text, "true"))
        return true;
    if (Engine::EqualsIgnoreCase(text, "false"))
        return false;
    throw PrefsFormatError("'" + stored + "' stored under " + BoolKey(key) + " is not a boolean");
}

void PrefsExtensions::SetBool(std::string_view key, bool value) {
    Engine::PlayerPrefs::SetString(BoolKey(key), value ? "True" : "False");
}

void PrefsExtensions::SetStringEncrypty(std::string_view key, std::string_view value) {
    // The key needs a repeatable cipher, as reading enciphers it again to find the entry.
    Engine::PlayerPrefs::SetString(Crypt::Encrypt(key), ValueCipher::Encrypt(value));
}

std::string PrefsExtensions::GetStringEncrypty(std::string_view key) {
    auto stored = Engine::PlayerPrefs::GetString(Crypt::Encrypt(key), "");
    // An absent entry arrives as the empty default and returns here, so it is never passed to the
    // value cipher.
    if (stored.empty())
        return "";
    return ValueCipher::Decrypt(stored);
}

void PrefsExtensions::SetIntEncrypty(std::string_view key, std::int32_t value) {
    // The suffix is added before enciphering, so an integer and a float saved under the same key
    // stay separate: "coins" becomes "coins_IntEncrypty" here.
    SetStringEncrypty(IntKey(key), std::to_string(value));
}

std::int32_t PrefsExtensions::GetIntEncrypty(std::string_view key, std::int32_t defaultValue) {
    auto text = GetStringEncrypty(IntKey(key));
    if (text.empty())
        return defaultValue;
    // The text is present by now, so a failed parse throws instead of falling back to the default.
    auto value = ParseInt(text);
    if (!value)
        throw PrefsFormatError("the obfuscated entry " + IntKey(key) + " holds '" + text +
                               "', not a 32-bit integer");
    return *value;
}

void PrefsExtensions::SetFloatEncrypty(std::string_view key, float value) {
    SetStringEncrypty(FloatKey(key), FloatText(value));
}

float PrefsExtensions::GetFloatEncrypty(std::string_view key, float defaultValue) {
    auto text = GetStringEncrypty(FloatKey(key));
    if (text.empty())
        return defaultValue;
    // The current culture's separators must be those the text was written with.
    auto value = ParseFloat(text);
    if (!value)
        throw PrefsFormatError("the obfuscated entry " + FloatKey(key) + " holds '" + text +
                               "', not a number");
    return *value;
}

} // namespace Tovaro
