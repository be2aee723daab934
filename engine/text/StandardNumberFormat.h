// The standard number forms, a letter and an optional precision ("N0", "F2", "D2", "C", "P", "E", "G", "R",
// "X"), written in a culture's separators, symbols and patterns.
#pragma once

#include "engine/core/Result.h"
#include "engine/text/Decimal.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class Culture;
}

namespace Engine::NumberText {

struct Standard {
    char letter;
    int precision; // -1 when absent
};

// A letter followed by at most two digits is a standard form; anything else is a custom picture.
std::optional<Standard> ParseStandard(std::string_view format);

// The text of a decimal in that form; a failure gives the reason only, the caller names the format. `exact`
// serves every letter but "G" without precision and "R", which write `shortest`.
Result<std::string> FormatStandard(const Standard& standard, const Decimal& exact, const Decimal& shortest,
                                   bool isInteger, const Culture& culture);

// "X" and "x": the bits in hex of that case, padded with zeros to the precision.
std::string HexText(std::uint64_t bits, const Standard& standard);

} // namespace Engine::NumberText
