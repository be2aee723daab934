#include "engine/text/NumberFormat.h"

#include "common/Hex.h"
#include "engine/culture/Culture.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace Engine {

namespace {

// value = 0.digits x 10^exponent; digits carry no leading or trailing zeros; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

void Normalise(Decimal& d) {
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

Decimal FromUnsigned(std::uint64_t value, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(value);
    d.exponent = static_cast<int>(d.digits.size());
    Normalise(d);
    return d;
}

// The exact decimal value of a finite double: every double is a finite decimal fraction.
Decimal ExactFromDouble(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0)
        return d;
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int e2 = binaryExponent - 53;
    while (mantissa && (mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e2;
    }
    const int precision = e2 < 0 ? -e2 : 0;
    std::vector<char> buffer(static_cast<size_t>(precision) + 400);
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::fixed, precision);
    const std::string text(buffer.data(), result.ptr);
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    d.digits = whole + (point == std::string::npos ? "" : text.substr(point + 1));
    d.exponent = static_cast<int>(whole.size());
    Normalise(d);
    d.negative = std::signbit(value);
    return d;
}

// The shortest digits that read back as the same value.
template <class T> Decimal ShortestFrom(T value) {
    Decimal d;
    d.negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    if (magnitude == 0)
        return d;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    if (const auto point = mantissa.find('.'); point != std::string::npos)
        mantissa.erase(point, 1);
    d.digits = mantissa;
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    Normalise(d);
    return d;
}

// Keep `kept` leading digits, rounding half away from zero (the digits are exact, so a 5 means "at or
// above the half").
void RoundToDigits(Decimal& d, int kept) {
    if (d.IsZero() || kept >= static_cast<int>(d.digits.size()))
        return;
    if (kept < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[static_cast<size_t>(kept)] >= '5';
    d.digits.resize(static_cast<size_t>(kept));
    if (up) {
        int i = kept - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent += 1;
        } else {
            d.digits[static_cast<size_t>(i)]++;
        }
    }
    Normalise(d);
}

void RoundToFraction(Decimal& d, int fractionDigits) {
    RoundToDigits(d, d.exponent + fractionDigits);
}

std::string IntegerDigits(const Decimal& d) {
    if (d.exponent <= 0)
        return "";
    std::string out =
        d.digits.substr(0, static_cast<size_t>(std::min<int>(d.exponent, static_cast<int>(d.digits.size()))));
    out.append(static_cast<size_t>(d.exponent) - out.size(), '0');
    return out;
}

std::string FractionDigits(const Decimal& d, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        const int index = d.exponent + i;
        out += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)]
                                                                       : '0';
    }
    return out;
}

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

std::string ExponentText(int exponent, int minDigits, bool alwaysSign) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits)
        digits.insert(0, static_cast<size_t>(minDigits) - digits.size(), '0');
    if (exponent < 0)
        return "-" + digits;
    return (alwaysSign ? "+" : "") + digits;
}

// d.ddd E+xxx with `digits` significant digits after rounding.
std::string ScientificText(Decimal d, int significant, bool trimZeros, char letter, int minExponentDigits,
                           const Culture& culture) {
    RoundToDigits(d, significant);
    const int exponent = d.IsZero() ? 0 : d.exponent - 1;
    std::string mantissa = d.IsZero() ? std::string("0") : d.digits;
    if (!trimZeros && static_cast<int>(mantissa.size()) < significant)
        mantissa.append(static_cast<size_t>(significant) - mantissa.size(), '0');
    std::string out(1, mantissa[0]);
    if (mantissa.size() > 1)
        out += culture.decimalSeparator + mantissa.substr(1);
    out += letter;
    out += ExponentText(exponent, minExponentDigits, true);
    return out;
}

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
    if (precision > 0)
        RoundToDigits(d, precision);
    const std::string sign = d.negative && !d.IsZero() ? culture.negativeSign : "";
    if (d.IsZero())
        return "0";
    const int exponent = d.exponent - 1;
    const int limit = precision > 0 ? precision : 15;
    if (exponent >= -5 && exponent < std::max(limit, static_cast<int>(d.digits.size()))) {
        const int fraction = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
        return sign + FixedText(d, fraction, false, culture.decimalSeparator, "", 0);
    }
    return sign + ScientificText(d, static_cast<int>(d.digits.size()), true, letter, 2, culture);
}

struct Standard {
    char letter;
    int precision; // -1 when absent
};

// A letter followed by at most two digits is a standard form; anything else is a custom picture.
std::optional<Standard> ParseStandard(std::string_view format) {
    if (format.empty() || !std::isalpha(static_cast<unsigned char>(format[0])) || format.size() > 3)
        return std::nullopt;
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char ch : format.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(ch)))
                return std::nullopt;
            precision = precision * 10 + (ch - '0');
        }
    }
    return Standard{format[0], precision};
}

Result<std::string> BadFormat(std::string_view format, const std::string& why) {
    return Error{"Bad number format \"" + std::string(format) + "\": " + why};
}

// ---- custom pictures ----

struct Section {
    std::string_view text;
};

std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
        } else if (ch == '\\') {
            ++i;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == ';' && sections.size() < 2) {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

const std::string_view kPerMille = "\u2030";

struct Picture {
    int intPlaceholders = 0;
    int intZeros = 0; // minimum integer digits: from the first '0' to the decimal point
    int fracPlaceholders = 0;
    int fracZeros = 0; // minimum fraction digits: up to the last '0'
    bool hasPoint = false;
    bool group = false;
    int scaleThousands = 0;
    int percent = 0;
    int perMille = 0;
    bool scientific = false;
    bool exponentAlwaysSign = false;
    int exponentDigits = 0;
};

Result<Picture> Analyse(std::string_view s) {
    Picture p;
    bool seenDigitInt = false;
    int firstZeroIndex = -1; // index among integer placeholders
    int pendingCommas = 0;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
            continue;
        }
        if (ch == '\'' || ch == '"') {
            quote = ch;
            continue;
        }
        if (ch == '\\') {
            ++i;
            continue;
        }
        if (s.substr(i, kPerMille.size()) == kPerMille) {
            ++p.perMille;
            i += kPerMille.size() - 1;
            continue;
        }
        switch (ch) {
        case '0':
        case '#':
            if (pendingCommas && seenDigitInt && !p.hasPoint)
                p.group = true;
            pendingCommas = 0;
            if (p.hasPoint) {
                ++p.fracPlaceholders;
                if (ch == '0')
                    p.fracZeros = p.fracPlaceholders;
            } else {
                if (ch == '0' && firstZeroIndex < 0)
                    firstZeroIndex = p.intPlaceholders;
                ++p.intPlaceholders;
                seenDigitInt = true;
            }
            break;
        case '.':
            if (!p.hasPoint) {
                p.hasPoint = true;
                p.scaleThousands += pendingCommas;
                pendingCommas = 0;
            }
            break;
        case ',':
            if (seenDigitInt && !p.hasPoint)
                ++pendingCommas;
            break;
        case '%':
            ++p.percent;
            break;
        case 'E':
        case 'e': {
            size_t j = i + 1;
            bool sign = false;
            if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
                sign = s[j] == '+';
                ++j;
            }
            int zeros = 0;
            while (j < s.size() && s[j] == '0') {
                ++zeros;
                ++j;
            }
            if (zeros > 0 && !p.scientific) {
                p.scientific = true;
                p.exponentAlwaysSign = sign;
                p.exponentDigits = zeros;
                i = j - 1;
            }
            break;
        }
        default:
            break;
        }
    }
    if (quote)
        return Error{"unclosed quote"};
    if (!p.hasPoint)
        p.scaleThousands += pendingCommas;
    if (firstZeroIndex >= 0)
        p.intZeros = p.intPlaceholders - firstZeroIndex;
    return p;
}

std::string CustomText(std::string_view s, const Picture& p, Decimal d, const Culture& culture,
                       bool withSign) {
    std::string wholeDigits;
    std::string fraction;
    int exponent = 0;
    if (p.scientific) {
        const int intPlaces = std::max(1, p.intPlaceholders);
        RoundToDigits(d, intPlaces + p.fracPlaceholders);
        if (!d.IsZero()) {
            exponent = d.exponent - intPlaces;
            d.exponent = intPlaces;
        }
    } else {
        RoundToFraction(d, p.fracPlaceholders);
    }
    wholeDigits = IntegerDigits(d);
    if (static_cast<int>(wholeDigits.size()) < p.intZeros)
        wholeDigits.insert(0, static_cast<size_t>(p.intZeros) - wholeDigits.size(), '0');
    fraction = FractionDigits(d, p.fracPlaceholders);
    int shownFraction = p.fracPlaceholders;
    while (shownFraction > p.fracZeros && fraction[static_cast<size_t>(shownFraction) - 1] == '0')
        --shownFraction;

    std::string out;
    if (withSign && d.negative && !d.IsZero())
        out += culture.negativeSign;

    const int len = static_cast<int>(wholeDigits.size());
    auto emitDigit = [&](int position) {
        // position counts from the right, 0 being the units digit
        out += wholeDigits[static_cast<size_t>(len - 1 - position)];
        if (p.group && position > 0 && culture.groupSize > 0 && position % culture.groupSize == 0)
            out += culture.groupSeparator;
    };

    int intIndex = 0;
    int fracIndex = 0;
    bool inFraction = false;
    bool pointWritten = false;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (quote) {
            if (ch == quote)
                quote = 0;
            else
                out += ch;
            continue;
        }
        if (ch == '\'' || ch == '"') {
            quote = ch;
            continue;
        }
        if (ch == '\\') {
            if (i + 1 < s.size())
                out += s[++i];
            continue;
        }
        if (s.substr(i, kPerMille.size()) == kPerMille) {
            out += culture.perMilleSymbol;
            i += kPerMille.size() - 1;
            continue;
        }
        switch (ch) {
        case '0':
        case '#':
            if (!inFraction) {
                const int position = p.intPlaceholders - 1 - intIndex;
                if (intIndex == 0) {
                    for (int pos = len - 1; pos >= position && pos >= 0; --pos)
                        emitDigit(pos);
                } else if (position < len) {
                    emitDigit(position);
                }
                ++intIndex;
            } else {
                if (fracIndex < shownFraction)
                    out += fraction[static_cast<size_t>(fracIndex)];
                ++fracIndex;
            }
            break;
        case '.':
            if (!pointWritten && !inFraction) {
                inFraction = true;
                pointWritten = true;
                if (shownFraction > 0)
                    out += culture.decimalSeparator;
            } else if (inFraction && pointWritten) {
                // later points are ignored, as the fraction has one decimal separator
            }
            break;
        case ',':
            break;
        case '%':
            out += culture.percentSymbol;
            break;
        case 'E':
        case 'e': {
            size_t j = i + 1;
            if (j < s.size() && (s[j] == '+' || s[j] == '-'))
                ++j;
            size_t k = j;
            while (k < s.size() && s[k] == '0')
                ++k;
            if (p.scientific && k > j) {
                out += ch;
                out += ExponentText(exponent, p.exponentDigits, p.exponentAlwaysSign);
                i = k - 1;
            } else {
                out += ch;
            }
            break;
        }
        default:
            out += ch;
        }
    }
    return out;
}

Result<std::string> Custom(Decimal d, std::string_view format, const Culture& culture) {
    const auto sections = SplitSections(format);
    std::string_view chosen = sections[0];
    bool withSign = true;
    if (d.negative && !d.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        chosen = sections[1];
        withSign = false;
    }
    auto picture = Analyse(chosen);
    if (!picture)
        return BadFormat(format, picture.ErrorText());
    Picture p = *picture;
    d.exponent += 2 * p.percent + 3 * p.perMille - 3 * p.scaleThousands;
    if (d.IsZero())
        d.exponent = 0;

    // The zero section applies when the value rounds to zero under the first section.
    Decimal rounded = d;
    if (!p.scientific)
        RoundToFraction(rounded, p.fracPlaceholders);
    if (rounded.IsZero() && sections.size() == 3 && !sections[2].empty()) {
        auto zero = Analyse(sections[2]);
        if (!zero)
            return BadFormat(format, zero.ErrorText());
        return CustomText(sections[2], *zero, Decimal{}, culture, false);
    }
    return CustomText(chosen, p, d, culture, withSign);
}

Result<std::string> FormatDecimal(Decimal exact, Decimal shortest, bool isInteger, std::string_view format,
                                  const Culture& culture) {
    auto standard = ParseStandard(format);
    if (format.empty())
        standard = Standard{'G', -1};
    if (!standard)
        return Custom(exact, format, culture);

    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(standard->letter)));
    const int precision = standard->precision;
    auto signed_ = [&](const Decimal& d, std::string body) {
        return d.negative && !d.IsZero() ? culture.negativeSign + body : body;
    };
    switch (upper) {
    case 'D': {
        if (!isInteger)
            return BadFormat(format, "\"D\" is for whole numbers only");
        std::string digits = IntegerDigits(exact);
        if (digits.empty())
            digits = "0";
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
        if (d.negative && !d.IsZero())
            return ApplyPattern(culture.currencyNegativePattern, number, culture.currencySymbol,
                                culture.negativeSign);
        return ApplyPattern(culture.currencyPositivePattern, number, culture.currencySymbol, "");
    }
    case 'P': {
        const int digits = precision >= 0 ? precision : 2;
        Decimal d = exact;
        if (!d.IsZero())
            d.exponent += 2;
        RoundToFraction(d, digits);
        const std::string number =
            FixedText(d, digits, true, culture.decimalSeparator, culture.groupSeparator, culture.groupSize);
        const std::string space = culture.name.empty() ? " " : "";
        return signed_(d, number + space + culture.percentSymbol);
    }
    case 'E': {
        const int digits = precision >= 0 ? precision : 6;
        return signed_(exact, ScientificText(exact, digits + 1, false, standard->letter, 3, culture));
    }
    case 'G':
        if (precision > 0)
            return GeneralText(exact, precision, standard->letter == 'g' ? 'e' : 'E', culture);
        return GeneralText(shortest, 0, standard->letter == 'g' ? 'e' : 'E', culture);
    case 'R':
        return GeneralText(shortest, 0, 'E', culture);
    case 'X':
        return BadFormat(format, "\"X\" is for whole numbers only");
    default:
        return BadFormat(format, std::string("unknown standard format letter '") + standard->letter + "'");
    }
}

std::optional<std::string> NonFinite(double value, const Culture& culture) {
    if (std::isnan(value))
        return culture.nanSymbol;
    if (std::isinf(value))
        return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
    return std::nullopt;
}

Result<std::string> Hex(std::uint64_t bits, std::string_view format, int precision) {
    return Common::Hex::Number(bits, format[0] == 'x' ? Common::Hex::Case::Lower : Common::Hex::Case::Upper,
                               precision);
}

} // namespace

Result<std::string> NumberFormat::Integer(std::int64_t value, std::string_view format,
                                          const Culture& culture) {
    const auto standard = ParseStandard(format);
    if (standard && (standard->letter == 'X' || standard->letter == 'x'))
        return Hex(static_cast<std::uint64_t>(value), format, standard->precision);
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const Decimal d = FromUnsigned(magnitude, negative);
    return FormatDecimal(d, d, true, format, culture);
}

Result<std::string> NumberFormat::Unsigned(std::uint64_t value, std::string_view format,
                                           const Culture& culture) {
    const auto standard = ParseStandard(format);
    if (standard && (standard->letter == 'X' || standard->letter == 'x'))
        return Hex(value, format, standard->precision);
    const Decimal d = FromUnsigned(value, false);
    return FormatDecimal(d, d, true, format, culture);
}

Result<std::string> NumberFormat::Double(double value, std::string_view format, const Culture& culture) {
    if (auto text = NonFinite(value, culture)) {
        if (auto standard = ParseStandard(format); standard && std::toupper(standard->letter) == 'D')
            return BadFormat(format, "\"D\" is for whole numbers only");
        return *text;
    }
    return FormatDecimal(ExactFromDouble(value), ShortestFrom(value), false, format, culture);
}

Result<std::string> NumberFormat::Float(float value, std::string_view format, const Culture& culture) {
    if (auto text = NonFinite(value, culture)) {
        if (auto standard = ParseStandard(format); standard && std::toupper(standard->letter) == 'D')
            return BadFormat(format, "\"D\" is for whole numbers only");
        return *text;
    }
    return FormatDecimal(ExactFromDouble(value), ShortestFrom(value), false, format, culture);
}

} // namespace Engine
