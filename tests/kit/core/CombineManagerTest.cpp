// The combination finder: shapes, the specials they make and where those go.
#include "kit/core/CombineManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Kit;

namespace {

// Writes the whole result as one string, in list order, so that a table row can state count,
// special and anchor together: a line of four reads "4 VERTICAL_STRIPED at (0,0)". The place is
// left out when no anchor is set, and an empty list gives an empty string.
std::string Describe(const Board& b, const Combines& cs) {
    std::string out;
    for (int i = 0; i < cs.count; ++i) {
        const Combine& c = cs.list[static_cast<std::size_t>(i)];
        if (!out.empty())
            out += "; ";
        out += std::to_string(c.count) + " " + ItemsTypesName(c.nextType);
        if (c.anchor != kNoCell)
            out += " at " + CellText(c.anchor);
    }
    (void)b;
    return out;
}

} // namespace

TEST(CombineManager, FindsShapesAndTheirSpecials) {
    struct Row {
        const char* board;
        bool marmalade;
        Cell swapA, swapB;
        const char* expected;
    };
    // Two kNoCell swap cells stand for a board examined without a swipe. The marmalade flag
    // decides what a 2x2 square makes: the same four items give MARMALADE with it and SPIRAL
    // without. Where a five-item corner and a square share a board, the expected text fixes their
    // order too.
    const Row rows[] = {
        {"r r r g", false, kNoCell, kNoCell, "3 NONE"},
        {"r r g r", false, kNoCell, kNoCell, ""},
        {"r r r r", false, kNoCell, kNoCell, "4 VERTICAL_STRIPED at (0,0)"},
        {"r / r / r / r", false, kNoCell, kNoCell, "4 HORIZONTAL_STRIPED at (0,0)"},
        // A sideways swipe gives a vertical stripe, whatever the line.
        {"g / r / r / r / r", false, CellOf(2, 0), CellOf(2, 1), "4 VERTICAL_STRIPED at (2,0)"},
        {"r r r r r", false, kNoCell, kNoCell, "5 MULTICOLOR at (0,0)"},
        {"r r r / g g r / g g r", false, kNoCell, kNoCell, "5 PACKAGE at (0,2); 4 SPIRAL at (1,0)"},
        {"r g g / r r r / r g g", false, kNoCell, kNoCell, "5 PACKAGE at (1,0)"},
        {"r r / r r", true, kNoCell, kNoCell, "4 MARMALADE at (0,0)"},
        {"r r / r r", false, kNoCell, kNoCell, "4 SPIRAL at (0,0)"},
        // Specials are matched but never become the anchor.
        {"r- r r r", false, kNoCell, kNoCell, "4 VERTICAL_STRIPED at (0,1)"},
        // Ingredients, colour bombs and blocks break lines.
        {"r I0 r g / r M g r / r X r g", false, kNoCell, kNoCell, "3 NONE"},
        {"r r r / g g g", false, kNoCell, kNoCell, "3 NONE; 3 NONE"},
    };
    for (const Row& row : rows) {
        const Board b = Board::Parse(row.board);
        Combines cs;
        CombineManager::GetCombines(b, cs, row.marmalade, row.swapA, row.swapB);
        EXPECT_EQ(Describe(b, cs), row.expected) << row.board;
    }
}

// The yes/no check must give the same answer as the full search. Of these boards the second alone
// holds a combination, a 2x2 square with no line of three, so a check that looked at lines alone
// would fail on it.
TEST(CombineManager, LocalCheckAgreesWithFullScan) {
    const char* boards[] = {"r r g / g r g / r g r", "r r / r r", "b g b / g b g / b g r",
                            "r g r r / b b g b"};
    for (const char* text : boards) {
        const Board b = Board::Parse(text);
        Combines cs;
        CombineManager::GetCombines(b, cs, false);
        EXPECT_EQ(CombineManager::HasAnyCombine(b), !cs.empty()) << text;
    }
}

TEST(CombineManager, CombinedItemsListEveryCombinationsCells) {
    struct Row {
        const char* board;
        std::vector<std::vector<Cell>> expected;
    };
    const Row rows[] = {
        {"r g b / g b r", {}},
        {"r r r / g b g", {{CellOf(0, 0), CellOf(0, 1), CellOf(0, 2)}}},
        {"r r r / g g g",
         {{CellOf(0, 0), CellOf(0, 1), CellOf(0, 2)}, {CellOf(1, 0), CellOf(1, 1), CellOf(1, 2)}}},
        {"b r / b g / b r", {{CellOf(0, 0), CellOf(1, 0), CellOf(2, 0)}}},
    };
    for (const Row& row : rows) {
        // The order of the lists and of the cells in them is not part of what is tested, so both
        // levels are sorted before the comparison. Expected rows must be written in sorted order.
        auto lists = CombineManager::GetCombinedItems(Board::Parse(row.board), false);
        for (auto& l : lists)
            std::sort(l.begin(), l.end());
        std::sort(lists.begin(), lists.end());
        EXPECT_EQ(lists, row.expected) << row.board;
    }
}
