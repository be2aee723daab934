// The amount of a Pix trade as the withdrawal request writes it: the 32-bit value in its shortest invariant
// form (decimal point, no thousands separator, no exponent: 10, 12.5), read from the float itself and not
// from a widened double, which would print 0.1 as 0.10000000149011612.
#pragma once

#include <string>

namespace Tovaro::Pix {

std::string FormatValueToTrade(float valueToTrade);

} // namespace Tovaro::Pix
