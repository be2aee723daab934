/*
 * Writes a decimal through a picture made of digit placeholders and literal text. FormatCustom
 * splits the format into sections and picks one by the value's sign, Analyse measures that
 * section, and CustomText walks the same section again to write the output. Both walks must agree
 * on quotes, escapes, the per mille sign and exponents, since the second relies on the placeholder
 * counts of the first. Scaling by percent, per mille and commas is applied to the decimal's
 * exponent between the two, before any rounding.
 */
#include "engine/text/CustomNumberFormat.h"

#include "engine/culture/Culture.h"

#include <algorithm>
#include <vector>

namespace Engine::NumberText {

namespace {

struct Section {
    std::string_view text;
};

// Cuts at the first two ';' outside quotes and escapes; a later ';' stays in the third section as
// plain text. The result has at least one entry, which may be empty, so callers can read
// sections[0] unchecked.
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

// The sign takes several bytes in UTF-8, so it is compared as a whole string and both scans then
// step over its remaining bytes.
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

// Gathers what CustomText must know before it writes the first character: digit counts, grouping,
// scaling and the exponent form. Quoted and escaped characters count for nothing here, and a quote
// still open at the end is an error.
Result<Picture> Analyse(std::string_view s) {
    Picture p;
    bool seenDigitInt = false;
    int firstZeroIndex = -1; // index among integer placeholders
    // Commas whose meaning is still open. A later integer placeholder turns them into grouping,
    // while the point or the end of the picture turns each into a division by 1000: "#,##0"
    // groups, "0,," shows 5000000 as 5.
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
                // A '0' also forces the places before it, so "0.0#0" has a minimum of three
                // fraction digits and "0.0#" of one.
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
            // A comma before the first integer placeholder or after the point has no effect.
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
            // Without a zero after it, the 'E' is literal text and the scan goes on with the next
            // character.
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
    // Every place from the first '0' to the point is forced, so "#00" gives 3 - 1 = 2 digits and
    // "0##" gives 3.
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
        // At least one integer digit is kept, even for a picture such as ".00E0".
        const int intPlaces = std::max(1, p.intPlaceholders);
        // Rounding comes before the exponent is read, since a carry can raise it: 99.96 under
        // "0.0E+0" rounds to 100, which gives exponent 2 and "1.0E+2".
        RoundToDigits(d, intPlaces + p.fracPlaceholders);
        if (!d.IsZero()) {
            // Moves the point behind intPlaces digits and puts the rest into the written exponent:
            // 12345 under "0.0E+00" has d.exponent 5, so exponent is 4 and the text "1.2E+04".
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
    // Drops trailing zeros that only '#' places asked for: 1.5 under "0.##" has fraction "50" and
    // shows one digit.
    while (shownFraction > p.fracZeros && fraction[static_cast<size_t>(shownFraction) - 1] == '0')
        --shownFraction;

    std::string out;
    // Tested after rounding, so -0.001 under "0.00" gets no minus sign. The sign goes ahead of
    // leading literals: -5 under "$0" is "-$5".
    if (withSign && d.negative && !d.IsZero())
        out += culture.negativeSign;

    const int len = static_cast<int>(wholeDigits.size());
    auto emitDigit = [&](int position) {
        // position counts from the right, 0 being the units digit
        out += wholeDigits[static_cast<size_t>(len - 1 - position)];
        // The separator follows a digit that has a whole number of groups to its right: with
        // groups of 3, the 1 of 1234 is at position 3 and gives "1,234".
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
                // The first placeholder also writes all digits the picture has no place for: 1234
                // under "00" writes 1, 2 and 3 here and 4 at the next. Literals keep their place
                // counted from the right, so 130 under "0:00" is "1:30".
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
                // With no fraction digit to show, the separator is left out too: 2 under "0.##" is
                // "2".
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

} // namespace

// An empty second or third section falls back to the first, with the sign written as usual.
Result<std::string> FormatCustom(Decimal d, std::string_view format, const Culture& culture) {
    const auto sections = SplitSections(format);
    std::string_view chosen = sections[0];
    bool withSign = true;
    if (d.negative && !d.IsZero() && sections.size() >= 2 && !sections[1].empty()) {
        chosen = sections[1];
        // The negative section brings its own marks, so -5 under "0;(0)" is "(5)" with no minus
        // sign.
        withSign = false;
    }
    auto picture = Analyse(chosen);
    if (!picture)
        return Error{picture.ErrorText()};
    Picture p = *picture;
    // Multiplying by a power of ten is just a shift of the exponent, so no digits are lost: 0.5
    // under "0%" goes from exponent 0 to 2 and reads 50.
    d.exponent += 2 * p.percent + 3 * p.perMille - 3 * p.scaleThousands;
    // Zero must keep exponent 0: under "0%" it would otherwise have exponent 2, and IntegerDigits
    // would fill in "00".
    if (d.IsZero())
        d.exponent = 0;

    // The zero section applies when the value rounds to zero under the first section.
    Decimal rounded = d;
    // A scientific picture keeps at least one significant digit, so a value other than zero cannot
    // round to zero there.
    if (!p.scientific)
        RoundToFraction(rounded, p.fracPlaceholders);
    if (rounded.IsZero() && sections.size() == 3 && !sections[2].empty()) {
        auto zero = Analyse(sections[2]);
        if (!zero)
            return Error{zero.ErrorText()};
        // The zero section is written from a fresh zero with its own picture, so neither sign nor
        // scaling carries over.
        return CustomText(sections[2], *zero, Decimal{}, culture, false);
    }
    return CustomText(chosen, p, d, culture, withSign);
}

} // namespace Engine::NumberText
