/*
 * Turns integers and floating-point values into decimal digits, then rounds those and cuts them
 * into integer, fraction and exponent text. Each conversion and each rounding that drops digits
 * ends in Normalise, which keeps the form the other functions count on: no outer zeros, and
 * exponent 0 for zero. Callers round first and then read the digits, as IntegerDigits and
 * FractionDigits cut without rounding.
 */
#include "engine/text/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace Engine::NumberText {

namespace {

// A leading zero moves the point, so the exponent drops with it, while a trailing zero does not:
// "0120" with exponent 3 becomes "12" with exponent 2, still 12.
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

} // namespace

Decimal FromUnsigned(std::uint64_t value, bool negative) {
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(value);
    d.exponent = static_cast<int>(d.digits.size());
    Normalise(d);
    return d;
}

Decimal ExactFromDouble(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // Leaves early so that zero has no digits but keeps its sign.
    if (magnitude == 0)
        return d;
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int e2 = binaryExponent - 53;
    // With the mantissa made odd, the value is mantissa x 2^e2, and a negative e2 needs exactly
    // -e2 fraction digits: 0.375 is 3 x 2^-3, so 3 digits.
    while (mantissa && (mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e2;
    }
    const int precision = e2 < 0 ? -e2 : 0;
    // The 400 extra bytes hold the integer digits, up to 309 for a double, and the point.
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

namespace {

// Kept generic so that a float gets the shortest digits for a float: 0.1f gives "1", where
// widening it to double first would give 0.10000000149011612.
template <class T> Decimal Shortest(T value) {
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
    // Scientific form has one digit before the point, ours has none, hence the + 1: 1234.5 prints
    // as 1.2345e+03 and becomes "12345" with exponent 4.
    d.exponent = std::stoi(text.substr(e + 1)) + 1;
    Normalise(d);
    return d;
}

} // namespace

Decimal ShortestFrom(double value) {
    return Shortest(value);
}

Decimal ShortestFrom(float value) {
    return Shortest(value);
}

void RoundToDigits(Decimal& d, int kept) {
    if (d.IsZero() || kept >= static_cast<int>(d.digits.size()))
        return;
    // The value is below a tenth of the last kept place, so it rounds to zero. With kept at 0 the
    // first digit still decides: 0.6 to no places becomes 1.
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
        // All kept digits were nines, or none were kept: 9.96 to two digits turns "99" into "100"
        // with exponent 2, which Normalise shortens to "1", that is 10.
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
    // Fills the places that trailing zeros held: "12" with exponent 4 gives "1200".
    out.append(static_cast<size_t>(d.exponent) - out.size(), '0');
    return out;
}

std::string FractionDigits(const Decimal& d, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 is "5" with
        // exponent -1, so two places read "05".
        const int index = d.exponent + i;
        out += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)]
                                                                       : '0';
    }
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

} // namespace Engine::NumberText
