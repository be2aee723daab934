/*
 * Turns text typed into a redemption form into one canonical spelling, or into nothing when it
 * breaks a rule. The public checks trim the ends first, then test the length and characters, and
 * build the kept value from what passed. PixKey only picks the check for a key type and returns
 * that check's result unchanged. No state is kept between calls, so they may run in any order.
 */
#include "server/redeem/FormChecks.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Server::FormChecks {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Strips spaces and tabs only. A line break at either end stays in the text and makes the check
// that follows refuse it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The digits of the text when every other character is one of the separators; else nothing.
std::optional<std::string> DigitsAmong(std::string_view text, std::string_view separators) {
    // Separators may stand anywhere and repeat, and a text of separators alone gives an empty
    // string, not nothing. Callers must therefore check the number of digits themselves.
    std::string digits;
    for (char c : text) {
        if (IsDigit(c))
            digits += c;
        else if (separators.find(c) == std::string_view::npos)
            return std::nullopt;
    }
    return digits;
}

// The mod-11 check digit of the weighted digits, as the tax authority defines it for CPF and CNPJ.
int CheckDigit(std::string_view digits, const int* weights) {
    // The weights array needs at least as many entries as there are digits, as no length is passed
    // for it.
    int sum = 0;
    for (size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * weights[i];
    // A sum of 162 leaves 8 and gives 11 - 8 = 3. Remainders 0 and 1 would give 11 and 10, which
    // are not single digits, so both become 0.
    int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}

// Needs exactly 11 digits, which TaxNumber has checked. The second check digit also covers the
// first: for 123456789 the first sum is 210, remainder 1, digit 0; the second, over 1234567890, is
// 255, remainder 2, digit 9, so 12345678909 holds.
bool ValidCpf(const std::string& d) {
    static constexpr int first[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return CheckDigit(std::string_view(d).substr(0, 9), first) == d[9] - '0' &&
           CheckDigit(std::string_view(d).substr(0, 10), second) == d[10] - '0';
}

// Needs 14 digits. Read from the right, the weights run from 2 to 9 and start again at 2, so the
// second list is the first with a 6 put in front.
bool ValidCnpj(const std::string& d) {
    static constexpr int first[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return CheckDigit(std::string_view(d).substr(0, 12), first) == d[12] - '0' &&
           CheckDigit(std::string_view(d).substr(0, 13), second) == d[13] - '0';
}

constexpr std::array<const char*, 27> kStates = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                                 "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                                 "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

} // namespace

std::optional<std::string> TaxNumber(std::string_view text) {
    auto digits = DigitsAmong(Trim(text), ".-/");
    if (!digits || (digits->size() != 11 && digits->size() != 14))
        return std::nullopt;
    // Some repeated digits satisfy the arithmetic: eleven ones give the sums 54 and 65, both with
    // remainder 10 and check digit 1. They have to be refused separately.
    if (std::all_of(digits->begin(), digits->end(), [&](char c) { return c == (*digits)[0]; }))
        return std::nullopt;
    bool valid = digits->size() == 11 ? ValidCpf(*digits) : ValidCnpj(*digits);
    return valid ? digits : std::nullopt;
}

std::optional<std::string> Email(std::string_view text) {
    text = Trim(text);
    if (text.size() < 5 || text.size() > 254)
        return std::nullopt;
    size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return std::nullopt;
    std::string_view domain = text.substr(at + 1);
    size_t dot = domain.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == domain.size() ||
        domain.find("..") != domain.npos)
        return std::nullopt;
    std::string lower;
    for (char c : text) {
        // The cast keeps bytes above 0x7f from turning negative where char is signed; they would
        // otherwise count as control characters, and tolower is undefined for such values.
        auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f || c == '<' || c == '>' || c == '"' || c == ',' || c == ';')
            return std::nullopt;
        lower += static_cast<char>(std::tolower(u));
    }
    return lower;
}

std::optional<std::string> BrazilianPhone(std::string_view text) {
    text = Trim(text);
    bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    auto digits = DigitsAmong(text, " -()");
    if (!digits)
        return std::nullopt;
    // "+55" written, or 12/13 digits starting with 55: the country code; else the number starts at the area.
    if (plus || digits->size() >= 12) {
        // Eleven digits starting with 55 and no plus do not come here, so that 55 is kept as the
        // area code. With a plus, any other country code is refused.
        if (!digits->starts_with("55"))
            return std::nullopt;
        digits->erase(0, 2);
    }
    if (digits->size() != 10 && digits->size() != 11)
        return std::nullopt;
    // Neither digit of the area code may be 0, so 20 is refused as well as 01.
    if ((*digits)[0] == '0' || (*digits)[1] == '0')
        return std::nullopt;
    // A mobile number's nine digits start with 9.
    if (digits->size() == 11 && (*digits)[2] != '9')
        return std::nullopt;
    return "+55" + *digits;
}

std::optional<std::string> AnyPhone(std::string_view text) {
    text = Trim(text);
    bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    auto digits = DigitsAmong(text, " -");
    if (!digits || digits->size() < 6 || digits->size() > 15)
        return std::nullopt;
    // The plus is kept only if it was written, so the same number with and without it gives two
    // different results.
    return (plus ? "+" : "") + *digits;
}

std::optional<std::string> State(std::string_view text) {
    text = Trim(text);
    if (text.size() != 2)
        return std::nullopt;
    std::string upper{static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))),
                      static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])))};
    for (const char* state : kStates)
        if (upper == state)
            return upper;
    return std::nullopt;
}

std::optional<std::string> Cep(std::string_view text, bool allowPlaceholder) {
    text = Trim(text);
    std::string digits;
    for (size_t i = 0; i < text.size(); ++i) {
        // A dash counts only at index 5 of a nine-character text, as in "12345-678"; with no dash
        // all eight characters must be digits.
        if (IsDigit(text[i]))
            digits += text[i];
        else if (!(text[i] == '-' && i == 5 && text.size() == 9))
            return std::nullopt;
    }
    if (digits.size() != 8)
        return std::nullopt;
    if (digits == "00000000" && !allowPlaceholder)
        return std::nullopt;
    return digits;
}

std::optional<std::string> RandomKey(std::string_view text) {
    text = Trim(text);
    if (text.size() != 36)
        return std::nullopt;
    std::string lower;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // The groups of 8, 4, 4, 4 and 12 digits put the dashes at these four indexes, 36
        // characters in all. A dash elsewhere fails the hex test.
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::optional<std::string> Text(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    // Bytes from 0x80 up pass, so accented letters in UTF-8 are kept. Without the cast they would
    // be negative where char is signed and be refused as control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f)
            return std::nullopt;
    return std::string(text);
}

// Key types are compared exactly, including case, and an unknown one gives nothing, just as a bad
// key does.
std::optional<std::string> PixKey(std::string_view keyType, std::string_view key) {
    if (keyType == "CPF_CNPJ")
        return TaxNumber(key);
    if (keyType == "Email")
        return Email(key);
    if (keyType == "PhoneNumber")
        return BrazilianPhone(key);
    if (keyType == "RandomKey")
        return RandomKey(key);
    return std::nullopt;
}

} // namespace Server::FormChecks
