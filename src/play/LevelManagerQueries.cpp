// Square and item queries on the board in play.
#include "src/play/LevelManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "kit/FieldBoard.h"
#include "kit/Item.h"
#include "kit/Square.h"
#include "kit/core/LevelData.h"

#include <array>
#include <vector>

namespace Tovaro {

using Kit::View::FieldBoard;
using Kit::View::Item;
using Kit::View::Square;

// Gives null when there is no board; the safe flag goes to the board unchanged.
Square* LevelManager::GetSquare(int col, int row, bool safe) const {
    FieldBoard* b = field();
    return b ? b->GetSquare(col, row, safe) : nullptr;
}

// Lists the row's squares by rising column. Missing and None squares are left out, so a position
// in the result is not a column number: with column 0 empty, entry 0 is column 1 or later.
std::vector<Square*> LevelManager::GetRowSquare(int row) const {
    std::vector<Square*> out;
    if (FieldBoard* b = field())
        for (int col = 0; col < b->fieldData->maxCols; ++col)
            if (Square* s = b->GetSquare(col, row, true); s && !s->IsNone())
                out.push_back(s);
    return out;
}

// Works as GetRowSquare does, by rising row, with the same gaps closed up.
std::vector<Square*> LevelManager::GetColumnSquare(int col) const {
    std::vector<Square*> out;
    if (FieldBoard* b = field())
        for (int row = 0; row < b->fieldData->maxRows; ++row)
            if (Square* s = b->GetSquare(col, row, true); s && !s->IsNone())
                out.push_back(s);
    return out;
}

// Reads the items the squares hold now, so a square that is empty at the moment adds nothing.
std::vector<Item*> LevelManager::GetRow(int row) const {
    std::vector<Item*> out;
    if (FieldBoard* b = field())
        for (int col = 0; col < b->fieldData->maxCols; ++col)
            if (Square* s = b->GetSquare(col, row, true); s && s->item)
                out.push_back(s->item);
    return out;
}

std::vector<Item*> LevelManager::GetColumn(int col) const {
    std::vector<Item*> out;
    if (FieldBoard* b = field())
        for (int row = 0; row < b->fieldData->maxRows; ++row)
            if (Square* s = b->GetSquare(col, row, true); s && s->item)
                out.push_back(s->item);
    return out;
}

// Returns nine entries, row by row, with the square itself at index 4; the right-hand neighbour
// (same row, column + 1) is at index 5. Entries can be null at the board's edge, so callers must
// test each one. Without a board or a square the list is empty.
std::vector<Square*> LevelManager::GetSquaresAroundSquare(const Square* square) const {
    std::vector<Square*> out;
    FieldBoard* b = field();
    if (!b || !square)
        return out;
    for (int row = square->row - 1; row <= square->row + 1; ++row)
        for (int col = square->col - 1; col <= square->col + 1; ++col)
            out.push_back(b->GetSquare(col, row, true));
    return out;
}

// Finds items by their colliders rather than by what the squares hold, so an item counts where it
// stands on screen. Each cell of the 3 by 3 block adds at most one item.
std::vector<Item*> LevelManager::GetItemsAround8(const Square* square) const {
    std::vector<Item*> out;
    FieldBoard* b = field();
    if (!b || !square)
        return out;
    const Engine::Vector2 centre = square->transform().Position().ToVector2();
    const int mask = Engine::LayerMask::GetMask({"Item"});
    for (int row = square->row - 1; row <= square->row + 1; ++row)
        for (int col = square->col - 1; col <= square->col + 1; ++col) {
            Square* s = b->GetSquare(col, row, true);
            if (!s)
                continue;
            const Engine::Vector3 there = s->transform().Position();
            // The fixed buffer keeps at most three hits for each line, and n says how many of them
            // were filled.
            std::array<Engine::RaycastHit2D, 3> hits{};
            const int n = Engine::Physics2D::LinecastNonAlloc(centre, there.ToVector2(), hits, mask);
            Item* nearest = nullptr;
            float best = 0;
            for (int i = 0; i < n; ++i) {
                Engine::Collider2D* c = hits[static_cast<std::size_t>(i)].collider;
                Item* it = c ? c->GetComponent<Item>() : nullptr;
                if (!it)
                    continue;
                // A line from the centre can also hit items on the way, such as the centre's own.
                // The one closest to the far square wins: of hits at 1.2 and 0.1 from it, the
                // second replaces the first.
                const float d = Engine::Vector3::Distance(it->transform().Position(), there);
                if (!nearest || d < best) {
                    nearest = it;
                    best = d;
                }
            }
            if (nearest)
                out.push_back(nearest);
        }
    return out;
}

// Adds the item held by the centre square at the end, after those found by the line casts. A null
// square gives an empty list.
std::vector<Item*> LevelManager::GetItemsAround9(const Square* square) const {
    std::vector<Item*> out = GetItemsAround8(square);
    if (square && square->item)
        out.push_back(square->item);
    return out;
}

} // namespace Tovaro
