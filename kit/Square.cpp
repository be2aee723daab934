// Square views read their kind from the core board; they never decide a rule.
#include "kit/Square.h"

#include "kit/FieldBoard.h"

namespace Kit::View {

// Ties square views to the core board: both queries look the core square up through field on each
// call, while Refresh is handed it and draws the block. Without a field, a core board or a valid
// position, a square counts as none and lets nothing out.
bool Square::IsNone() const {
    const Kit::Board* b = field ? field->CoreBoard() : nullptr;
    return !b || !b->Inside(row, col) || b->SquareAt(cell()).IsNone();
}

bool Square::CanGoOut() const {
    const Kit::Board* b = field ? field->CoreBoard() : nullptr;
    return b && b->Inside(row, col) && b->SquareAt(cell()).HoldsItems();
}

void Square::Refresh(const Kit::Square& core) {
    shownType = core.type;
    shownHits = core.hits;
}

} // namespace Kit::View
