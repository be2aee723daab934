/*
 * Writes a decimal as text from a format letter and an optional precision. ParseStandard splits
 * the format; FormatStandard picks the form, rounds a copy where the form needs it, and hands it
 * to the helpers for grouping, fraction, exponent or currency pattern. The fixed, currency and
 * percent forms decide on the sign only after rounding. Hex takes a separate path through HexText,
 * which works on raw bits.
 */
#include "engine/text/StandardNumberFormat.h"

#include "common/Hex.h"
#include "engine/culture/Culture.h"

#include <algorithm>
#include <cctype>

namespace Engine::NumberText {

namespace {

// Puts a separator after a digit when the count of digits still to come is a multiple of size:
// "1234567" with 3 breaks after '1' (6 left) and after '4' (3 left). A size of 0 or less turns
// grouping off and must return early, as it would otherwise be the divisor below.
std::string Grouped(const std::string& digits, const std::string& separator, int size) {
    if (size <= 0 || digits.size() <= static_cast<size_t>(size))
        return digits;
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        out += digits[i];
        const size_t remaining = n - 1 - i;
        if (remaining > 0 && remaining % static_cast<size_t>(size) == 0)
            out += separator;
    }
    return out;
}

// Writes no sign and does no rounding: the caller rounds first and adds the sign. A value below
// one has no integer digits, so "0" stands in for them.
std::string FixedText(const Decimal& d, int fractionDigits, bool group, const std::string& decimalSep,
                      const std::string& groupSep, int groupSize) {
    std::string whole = IntegerDigits(d);
    if (whole.empty())
        whole = "0";
    std::string out = group ? Grouped(whole, groupSep, groupSize) : whole;
    if (fractionDigits > 0)
        out += decimalSep + FractionDigits(d, fractionDigits);
    return out;
}

// d.ddd E+xxx with `digits` significant digits after rounding.
std::string ScientificText(Decimal d, int significant, bool trimZeros, char letter, int minExponentDigits,
                           const Culture& culture) {
    RoundToDigits(d, significant);
    // Read after rounding, since a carry can raise it: 9.99 at two digits becomes 10, exponent 1.
    // Decimal keeps its point before the first digit, hence the minus one.
    const int exponent = d.IsZero() ? 0 : d.exponent - 1;
    std::string mantissa = d.IsZero() ? std::string("0") : d.digits;
    // The digits may be fewer than asked for: 1.5 at three significant digits is "15", padded to
    // "150" and written as 1.50.
    if (!trimZeros && static_cast<int>(mantissa.size()) < significant)
        mantissa.append(static_cast<size_t>(significant) - mantissa.size(), '0');
    std::string out(1, mantissa[0]);
    if (mantissa.size() > 1)
        out += culture.decimalSeparator + mantissa.substr(1);
    out += letter;
    out += ExponentText(exponent, minExponentDigits, true);
    return out;
}

// In a pattern 'n' is the number, '$' the symbol and '-' the sign; other characters are copied.
// "-$n" with 5.00 gives "-$5.00", while "($n)" shows a negative without any sign. Inserted text is
// not scanned again, so a symbol may itself contain these characters.
std::string ApplyPattern(const std::string& pattern, const std::string& number, const std::string& symbol,
                         const std::string& sign) {
    std::string out;
    for (char ch : pattern) {
        if (ch == 'n')
            out += number;
        else if (ch == '$')
            out += symbol;
        else if (ch == '-')
            out += sign;
        else
            out += ch;
    }
    return out;
}

// The general form: fixed while the exponent is within the precision, scientific beyond it.
std::string GeneralText(Decimal d, int precision, char letter, const Culture& culture) {
    // Precision 0 means that every digit is kept.
    if (precision > 0)
        RoundToDigits(d, precision);
    const std::string sign = d.negative && !d.IsZero() ? culture.negativeSign : "";
    if (d.IsZero())
        return "0";
    const int exponent = d.exponent - 1;
    const int limit = precision > 0 ? precision : 15;
    // Digits outnumber the limit only when no precision was given. A number with 18 significant
    // digits and exponent 17 then stays fixed, because 17 is below 18 though above 15.
    if (exponent >= -5 && exponent < std::max(limit, static_cast<int>(d.digits.size()))) {
        // 12.34 has four digits and exponent 2, so two go after the point. Digits "12" with
        // exponent 4 (1200) would give -2, hence the clamp to 0.
        const int fraction = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
        return sign + FixedText(d, fraction, false, culture.decimalSeparator, "", 0);
    }
    return sign + ScientificText(d, static_cast<int>(d.digits.size()), true, letter, 2, culture);
}

} // namespace

// A letter followed by at most two digits is a standard form; anything else is a custom picture.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0])) || format.size() > 3)
        return std::nullopt;
    int precision = -1;
    if (format.size() > 1) {
        // From here "F0" differs from a bare "F", which keeps -1 so that each form can apply its
        // own default. "F12" builds up as 1, then 1 * 10 + 2 = 12.
        precision = 0;
        for (char ch : format.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(ch)))
                return std::nullopt;
            precision = precision * 10 + (ch - '0');
        }
    }
    return Standard{format[0], precision};
}

Result<std::string> FormatStandard(const Standard& standard, const Decimal& exact, const Decimal& shortest,
                                   bool isInteger, const Culture& culture) {
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(standard.letter)));
    const int precision = standard.precision;
    // Give it the rounded decimal where the form rounds to a fraction: -0.001 as "F2" is then zero
    // and gets no minus.
    auto signed_ = [&](const Decimal& d, std::string body) {
        return d.negative && !d.IsZero() ? culture.negativeSign + body : body;
    };
    switch (upper) {
    case 'D': {
        if (!isInteger)
            return Error{"\"D\" is for whole numbers only"};
        std::string digits = IntegerDigits(exact);
        if (digits.empty())
            digits = "0";
        // Precision is a minimum width for the digits alone: 42 as "D5" is "00042" and -42 is
        // "-00042". An absent precision is -1 and pads nothing.
        if (precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
        return signed_(exact, digits);
    }
    case 'F':
    case 'N': {
        const int digits = precision >= 0 ? precision : 2;
        Decimal d = exact;
        RoundToFraction(d, digits);
        return signed_(d, FixedText(d, digits, upper == 'N', culture.decimalSeparator, culture.groupSeparator,
                                    culture.groupSize));
    }
    case 'C': {
        const int digits = precision >= 0 ? precision : culture.currencyDecimalDigits;
        Decimal d = exact;
        RoundToFraction(d, digits);
        const std::string number = FixedText(d, digits, true, culture.currencyDecimalSeparator,
                                             culture.currencyGroupSeparator, culture.groupSize);
        // Tested on the rounded value, so an amount that rounds to zero takes the positive
        // pattern.
        if (d.negative && !d.IsZero())
            return ApplyPattern(culture.currencyNegativePattern, number, culture.currencySymbol,
                                culture.negativeSign);
        return ApplyPattern(culture.currencyPositivePattern, number, culture.currencySymbol, "");
    }
    case 'P': {
        const int digits = precision >= 0 ? precision : 2;
        Decimal d = exact;
        // Raising the exponent by 2 multiplies by 100 without touching the digits. It comes before
        // rounding so that the precision counts digits of the percentage: 0.12345 becomes 12.345,
        // then 12.35 for "P2".
        if (!d.IsZero())
            d.exponent += 2;
        RoundToFraction(d, digits);
        const std::string number =
            FixedText(d, digits, true, culture.decimalSeparator, culture.groupSeparator, culture.groupSize);
        // A culture with an empty name gets a space before the percent symbol; a named one has the
        // symbol joined to the number.
        const std::string space = culture.name.empty() ? " " : "";
        return signed_(d, number + space + culture.percentSymbol);
    }
    case 'E': {
        // Precision counts only digits after the point, so one more is significant: "E2" of 12345
        // rounds to three digits, 1.23 with exponent 4.
        const int digits = precision >= 0 ? precision : 6;
        return signed_(exact, ScientificText(exact, digits + 1, false, standard.letter, 3, culture));
    }
    case 'G':
        // "G0" goes the same way as a bare "G" and writes the shortest text.
        if (precision > 0)
            return GeneralText(exact, precision, standard.letter == 'g' ? 'e' : 'E', culture);
        return GeneralText(shortest, 0, standard.letter == 'g' ? 'e' : 'E', culture);
    case 'R':
        // Any precision given with "R" is ignored.
        return GeneralText(shortest, 0, 'E', culture);
    // Fails even when isInteger is true, as hex is made from the bits by HexText.
    case 'X':
        return Error{"\"X\" is for whole numbers only"};
    default:
        return Error{std::string("unknown standard format letter '") + standard.letter + "'"};
    }
}

std::string HexText(std::uint64_t bits, const Standard& standard) {
    return Common::Hex::Number(bits,
                               standard.letter == 'x' ? Common::Hex::Case::Lower : Common::Hex::Case::Upper,
                               standard.precision);
}

} // namespace Engine::NumberText
