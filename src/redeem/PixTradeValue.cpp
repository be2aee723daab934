#include "src/redeem/PixTradeValue.h"

#include <charconv>
#include <cmath>

namespace Tovaro::Pix {

std::string FormatValueToTrade(float valueToTrade) {
    // The server refuses anything that is not a plain amount; a non-finite value has no such form.
    if (!std::isfinite(valueToTrade))
        return "0";
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, valueToTrade, std::chars_format::fixed).ptr;
    std::string written(text, end);
    return written == "-0" ? "0" : written;
}

} // namespace Tovaro::Pix
