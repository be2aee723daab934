// Swaps: validity, special pairs and the first marking of a turn.
#include "kit/core/Blast.h"
#include "kit/core/CombineManager.h"

#include <cstdlib>
#include <utility>

namespace Kit::Rules {

// Row and column distance must sum to exactly 1: a side neighbour gives 1, a diagonal one 2, and a
// cell paired with itself 0.
bool Adjacent(Cell a, Cell b) {
    return std::abs(RowOf(a) - RowOf(b)) + std::abs(ColOf(a) - ColOf(b)) == 1;
}

namespace {

// Reads the board without a bounds test, so callers check Inside first. An armed item stays put
// until FindAndMark marks it for destruction.
bool Movable(const Board& board, Cell c) {
    return board.SquareAt(c).HoldsItems() && board.ItemAt(c).present && !board.ItemAt(c).armed;
}

// The result must not depend on argument order: IsValidSwap asks before the items trade places and
// ApplyAllowedSwap asks again after.
bool ActsOnSwap(const Item& x, const Item& y) {
    if (IsSpecial(x.currentType) && IsSpecial(y.currentType))
        return true;
    // A colour bomb takes the colour of whatever coloured item it is swapped with.
    const auto bombWith = [](const Item& bomb, const Item& other) {
        return bomb.currentType == ItemsTypes::MULTICOLOR && other.currentType != ItemsTypes::INGREDIENT;
    };
    return bombWith(x, y) || bombWith(y, x);
}

ItemsTypes RandomStriped(Random& rng) {
    return rng.NextInt(2) == 0 ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::HORIZONTAL_STRIPED;
}

// x is the dragged item, now at b; y was at b and is now at a.
void FirePair(Field& f, Blast& blast, StepReport* report, Cell a, Cell b) {
    // Copied by value, because the types and the colour are still needed after removeBoth has
    // changed the board.
    Item x = f.board.ItemAt(b);
    Item y = f.board.ItemAt(a);
    const ItemsTypes tx = x.currentType, ty = y.currentType;
    auto removeBoth = [&] {
        blast.Remove(b);
        blast.Remove(a);
    };
    if (tx == ItemsTypes::MULTICOLOR || ty == ItemsTypes::MULTICOLOR) {
        // With two colour bombs this picks y, itself a bomb, which leads to the whole-board branch
        // below.
        const Item other = tx == ItemsTypes::MULTICOLOR ? y : x;
        removeBoth();
        f.tally.score += Scores::multicolor;
        if (report)
            report->Add({StepEventKind::SpecialFired, b, a, Item{true, -1, ItemsTypes::MULTICOLOR},
                         Scores::multicolor, 0});
        if (other.currentType == ItemsTypes::MULTICOLOR) {
            for (int r = 0; r < f.board.Rows(); ++r)
                for (int c = 0; c < f.board.Cols(); ++c)
                    blast.HitCell(CellOf(r, c));
            return;
        }
        if (!IsSpecial(other.currentType)) {
            blast.AllOfColor(other.color);
            return;
        }
        // Every plain item of the colour becomes the other special and goes off.
        for (int r = 0; r < f.board.Rows(); ++r)
            for (int c = 0; c < f.board.Cols(); ++c) {
                const Cell cell = CellOf(r, c);
                Item& it = f.board.ItemAt(cell);
                // Only plain items of the colour are converted; specials of the same colour keep
                // their own type.
                if (!it.present || it.color != other.color || it.currentType != ItemsTypes::NONE)
                    continue;
                // The direction is drawn again for each cell, so one swap can leave both kinds of
                // stripes on the board.
                it.currentType = IsStriped(other.currentType) ? RandomStriped(f.rng) : other.currentType;
                if (report)
                    report->Add({StepEventKind::Converted, cell, cell, it, 0, 0});
                // The hit has to follow the type change, otherwise the cell would be hit as a
                // plain item.
                blast.HitCell(cell);
            }
        return;
    }
    // Without a colour bomb, ActsOnSwap lets only two specials through, so from here on both tx
    // and ty are special.
    removeBoth();
    auto has = [&](ItemsTypes t) { return tx == t || ty == t; };
    auto both = [&](ItemsTypes t) { return tx == t && ty == t; };
    const int score = Scores::Special(tx) + Scores::Special(ty);
    f.tally.score += score;
    if (report)
        report->Add({StepEventKind::SpecialFired, b, a, Item{true, -1, tx}, score, 0});
    // Marmalade is tested before the other pairs because it carries its partner's type with it,
    // whatever that type is.
    if (has(ItemsTypes::MARMALADE)) {
        if (both(ItemsTypes::MARMALADE)) {
            for (int k = 0; k < 3; ++k) {
                // The target is asked for again after each hit, and kNoCell simply skips that
                // round.
                const Cell t = blast.MarmaladeTarget(b);
                if (t != kNoCell)
                    blast.HitCell(t);
            }
            return;
        }
        blast.Fire(b, ItemsTypes::MARMALADE, tx == ItemsTypes::MARMALADE ? ty : tx);
        return;
    }
    // These effects centre on b, the square the dragged item moved to. The branch order matters:
    // the last one fires both items separately and must only get pairs that no earlier test has
    // claimed.
    const bool striped = IsStriped(tx) || IsStriped(ty);
    if (IsStriped(tx) && IsStriped(ty)) {
        blast.Cross(b, 0);
    } else if (striped && has(ItemsTypes::PACKAGE)) {
        blast.Cross(b, 1);
    } else if (both(ItemsTypes::PACKAGE)) {
        blast.Area(b, 2);
    } else {
        // Pairs with a spiral: both effects from the square the pair met on.
        blast.Fire(b, tx);
        blast.Fire(b, ty);
    }
}

} // namespace

namespace {
// Only sets marks; nothing leaves the board here. An item shared by two combines is marked twice
// without effect, while the combo still rises by two.
void MarkFound(Field& field, const Combines& found) {
    for (int i = 0; i < found.count; ++i) {
        const Combine& cb = found.list[static_cast<std::size_t>(i)];
        for (Cell c : found.items(i)) {
            Item& it = field.board.ItemAt(c);
            it.destroyNext = true;
            it.byMatch = true;
        }
        // An anchor is the cell whose item gets the type the combine earns; kNoCell means the
        // combine earns none.
        if (cb.anchor != kNoCell)
            field.board.ItemAt(cb.anchor).nextType = cb.nextType;
        ++field.tally.combo;
    }
}
} // namespace

// The tests run in a needed order: negative cells and bounds are ruled out before Movable reads
// the board, and the line search comes last. Apart from handing keys to that search, the rules
// match the overload below, so a change in one belongs in both.
bool IsValidSwap(const Board& board, const ColorKeys& keys, Cell a, Cell b) {
    if (a < 0 || b < 0 || !Adjacent(a, b) || !board.Inside(RowOf(a), ColOf(a)) ||
        !board.Inside(RowOf(b), ColOf(b)))
        return false;
    if (!Movable(board, a) || !Movable(board, b))
        return false;
    // Such a pair is allowed even when it lines nothing up.
    if (ActsOnSwap(board.ItemAt(a), board.ItemAt(b)))
        return true;
    return CombineManager::HasCombineAfterSwap(board, keys, a, b);
}

bool IsValidSwap(const Board& board, Cell a, Cell b) {
    if (a < 0 || b < 0 || !Adjacent(a, b) || !board.Inside(RowOf(a), ColOf(a)) ||
        !board.Inside(RowOf(b), ColOf(b)))
        return false;
    if (!Movable(board, a) || !Movable(board, b))
        return false;
    if (ActsOnSwap(board.ItemAt(a), board.ItemAt(b)))
        return true;
    return CombineManager::HasCombineAfterSwap(board, a, b);
}

// A refused swap leaves the board and the tally untouched and only reports SwappedBack.
bool ApplySwap(Field& field, Cell a, Cell b, StepReport* report) {
    if (!IsValidSwap(field.board, a, b)) {
        if (report)
            report->Add({StepEventKind::SwappedBack, a, b, {}, 0, 0});
        return false;
    }
    ApplyAllowedSwap(field, a, b, report);
    return true;
}

// Does not check the move: the caller must already know that IsValidSwap holds for a and b.
void ApplyAllowedSwap(Field& field, Cell a, Cell b, StepReport* report) {
    Board& board = field.board;
    // The items trade places before anything fires, since FirePair expects the dragged one at b.
    std::swap(board.ItemAt(a), board.ItemAt(b));
    if (report)
        report->Add({StepEventKind::Swapped, a, b, {}, 0, 0});
    field.tally.pass = 1;
    if (ActsOnSwap(board.ItemAt(a), board.ItemAt(b))) {
        Blast blast(field, report);
        FirePair(field, blast, report, a, b);
        // A fired pair counts as one combo, however many cells it hits.
        ++field.tally.combo;
        // Marks left for DestroyMarked; the blast's own queue is not run here so the step order stays
        // swap, destroy, fall.
        return;
    }
    // The board is still when a player swaps; whatever else lines up is found by the next pass.
    Combines found;
    CombineManager::GetCombines(board, found, field.settings.enableMarmalade, a, b, true);
    MarkFound(field, found);
}

// Returns whether there is anything to destroy, so a caller can tell a settled board from one that
// needs another pass. Armed items count even when no line is found.
bool FindAndMark(Field& field, StepReport*, Cell a, Cell b) {
    Combines found;
    CombineManager::GetCombines(field.board, found, field.settings.enableMarmalade, a, b);
    MarkFound(field, found);
    bool any = found.count > 0;
    for (int r = 0; r < field.board.Rows(); ++r)
        for (int c = 0; c < field.board.Cols(); ++c) {
            Item& it = field.board.ItemAt(CellOf(r, c));
            // Armed items that a combine has already marked are skipped. The rest get destroyNext
            // but not byMatch, which keeps them distinct from matched ones.
            if (it.present && it.armed && !it.destroyNext) {
                it.destroyNext = true;
                any = true;
            }
        }
    return any;
}

} // namespace Kit::Rules
