/*
 * Chooses how a number is written. NaN and the infinities get the culture's symbols, hexadecimal
 * works on the raw bits of whole numbers, and the rest becomes a Decimal that FormatDecimal passes
 * to the standard or the custom writer. Errors from FormatDecimal are wrapped by BadFormat, which
 * adds the format's text to the bare reason.
 */
#include "engine/text/NumberFormat.h"

#include "engine/culture/Culture.h"
#include "engine/text/CustomNumberFormat.h"
#include "engine/text/Decimal.h"
#include "engine/text/StandardNumberFormat.h"

#include <cctype>
#include <cmath>
#include <optional>

namespace Engine {

namespace {

using namespace NumberText;

Result<std::string> BadFormat(std::string_view format, const std::string& why) {
    return Error{"Bad number format \"" + std::string(format) + "\": " + why};
}

// A format that ParseStandard does not accept is treated as a custom picture. That one gets the
// exact digits: the double 2.675 lies just below 2.675, so "0.00" gives 2.67, where the shortest
// digits would round to 2.68.
Result<std::string> FormatDecimal(const Decimal& exact, const Decimal& shortest, bool isInteger,
                                  std::string_view format, const Culture& culture) {
    auto standard = ParseStandard(format);
    if (format.empty())
        standard = Standard{'G', -1};
    // A precision of -1 goes with the 'G' that stands in for an empty format.
    auto text = standard ? FormatStandard(*standard, exact, shortest, isInteger, culture)
                         : FormatCustom(exact, format, culture);
    if (!text)
        return BadFormat(format, text.ErrorText());
    return text;
}

std::optional<std::string> NonFinite(double value, const Culture& culture) {
    if (std::isnan(value))
        return culture.nanSymbol;
    if (std::isinf(value))
        return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
    return std::nullopt;
}

} // namespace

Result<std::string> NumberFormat::Integer(std::int64_t value, std::string_view format,
                                          const Culture& culture) {
    const auto standard = ParseStandard(format);
    if (standard && (standard->letter == 'X' || standard->letter == 'x'))
        return HexText(static_cast<std::uint64_t>(value), *standard);
    const bool negative = value < 0;
    // Negated as unsigned, because -value would overflow for the smallest int64: its magnitude
    // 9223372036854775808 fits only in the unsigned type.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const Decimal d = FromUnsigned(magnitude, negative);
    return FormatDecimal(d, d, true, format, culture);
}

Result<std::string> NumberFormat::Unsigned(std::uint64_t value, std::string_view format,
                                           const Culture& culture) {
    const auto standard = ParseStandard(format);
    if (standard && (standard->letter == 'X' || standard->letter == 'x'))
        return HexText(value, *standard);
    const Decimal d = FromUnsigned(value, false);
    return FormatDecimal(d, d, true, format, culture);
}

Result<std::string> NumberFormat::Double(double value, std::string_view format, const Culture& culture) {
    // Must come first, as ExactFromDouble needs a finite value. 'D' in either case is refused here
    // too, so that NaN does not hide the misuse.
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
    // The exact digits come from widening to double, which loses nothing, while ShortestFrom takes
    // the float itself, so 0.1f has the single digit 1.
    return FormatDecimal(ExactFromDouble(value), ShortestFrom(value), false, format, culture);
}

} // namespace Engine
