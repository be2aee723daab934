// A number as exact decimal digits with a sign and a power of ten, rounded half away from zero: what every
// number form is written from.
#pragma once

#include <cstdint>
#include <string>

namespace Engine::NumberText {

// value = 0.digits x 10^exponent; digits carry no leading or trailing zeros; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
};

Decimal FromUnsigned(std::uint64_t value, bool negative);
// The exact decimal value of a finite double: every double is a finite decimal fraction.
Decimal ExactFromDouble(double value);
// The shortest digits that read back as the same value.
Decimal ShortestFrom(double value);
Decimal ShortestFrom(float value);

// Keep `kept` leading digits, rounding half away from zero (the digits are exact, so a 5 means "at or
// above the half").
void RoundToDigits(Decimal& d, int kept);
void RoundToFraction(Decimal& d, int fractionDigits);

// The digits before the point ("" below one) and the first `count` digits after it, zeros filled in.
std::string IntegerDigits(const Decimal& d);
std::string FractionDigits(const Decimal& d, int count);
// The exponent of a scientific form, padded to minDigits, with '+' only when alwaysSign.
std::string ExponentText(int exponent, int minDigits, bool alwaysSign);

} // namespace Engine::NumberText
