// Helpers for literal-board tests of the kit core.
#pragma once

#include "kit/core/Field.h"

#include <string_view>

namespace KitTest {

// A field over a literal board; with colorLimit 1 every generated item is 'r', so expected boards are exact.
inline Kit::Field MakeField(std::string_view board, int colorLimit = 1, bool marmalade = false) {
    Kit::Field f;
    f.board = Kit::Board::Parse(board);
    f.settings.colorLimit = colorLimit;
    f.settings.enableMarmalade = marmalade;
    f.rng.Seed(7);
    return f;
}

inline Kit::Cell C(int row, int col) {
    return Kit::CellOf(row, col);
}

} // namespace KitTest
