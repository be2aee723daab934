// The amount of a Pix trade as the withdrawal request writes it: the 32-bit value in its shortest invariant
// form (decimal point, no thousands separator, no exponent: 10, 12.5), read from the float itself and not
// from a widened double, which would print 0.1 as 0.10000000149011612.
#pragma once

#include <string>

namespace Tovaro::Pix {

std::string FormatValueToTrade(float valueToTrade);

// The amount as a player in Brazil reads it, whatever the device's culture: two decimals, rounded to the
// centavo, "10,50" for 10.5, "1.234,56" for 1234.56.
std::string FormatReais(double reais);

} // namespace Tovaro::Pix
