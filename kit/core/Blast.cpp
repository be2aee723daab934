// Destruction: specials set each other off through the queue until nothing marked is left.
#include "kit/core/Blast.h"

namespace Kit {

// Works through the items marked for destruction as a first-in, first-out queue until it is empty.
// Run scans the board for marks and takes one cell at a time: the item there turns into a special,
// blasts and stays armed, or is removed and then fires its effect. Effects go through HitCell,
// which marks further items and queues them behind the current one, so chains need almost no
// recursion. Solid squares take damage at once instead of being queued. Score and counts gather in
// the field's tally, and events go to the report when there is one.
int Scores::Special(ItemsTypes t) {
    switch (t) {
    case ItemsTypes::VERTICAL_STRIPED:
    case ItemsTypes::HORIZONTAL_STRIPED:
        return striped;
    case ItemsTypes::PACKAGE:
        return package;
    case ItemsTypes::MULTICOLOR:
        return multicolor;
    case ItemsTypes::MARMALADE:
        return marmalade;
    case ItemsTypes::SPIRAL:
        return spiral;
    default:
        return 0;
    }
}

void Blast::HitCell(Cell cell) {
    // While an unarmed package blasts, its own cell lies inside the blast area. Without this test
    // it would mark itself again and be destroyed in the same run instead of waiting armed.
    if (cell == firing)
        return;
    const Square& sq = f.board.SquareAt(cell);
    if (sq.IsSolid()) {
        HitBlock(cell);
        return;
    }
    Item& it = f.board.ItemAt(cell);
    // An item that is already marked keeps its byMatch flag, so a blast reaching a matched item
    // does not stop it from damaging neighbouring blocks.
    if (!sq.HoldsItems() || !it.present || it.destroyNext || it.currentType == ItemsTypes::INGREDIENT)
        return;
    it.destroyNext = true;
    it.byMatch = false;
    // The capacity is four times the largest board, because a cell can be queued again after its
    // item became a special or an armed package. With a full queue the mark stays on the item,
    // where the scan of a later Run finds it.
    if (tail < static_cast<int>(queue.size()))
        Push(cell);
}

void Blast::HitBlock(Cell cell) {
    // One hit per block for the lifetime of this Blast: a block with 3 hits that is reached by two
    // lines and a match goes down to 2, not to 0.
    auto& hit = blockHit[static_cast<std::size_t>(cell)];
    Square& sq = f.board.SquareAt(cell);
    if (hit || (sq.type != SquareTypes::BLOCK && sq.type != SquareTypes::THRIVING))
        return;
    hit = true;
    ++f.tally.blockHits;
    if (sq.type == SquareTypes::BLOCK && sq.hits > 1) {
        --sq.hits;
        f.tally.score += Scores::blockHit;
        if (report)
            report->Add({StepEventKind::BlockHit, cell, cell, {}, Scores::blockHit, 0});
        return;
    }
    if (sq.type == SquareTypes::THRIVING)
        f.tally.thrivingBlockDestroyed = true;
    sq.type = SquareTypes::EMPTY;
    sq.hits = 0;
    ++f.tally.blocksDestroyed;
    f.tally.score += Scores::blockDestroyed;
    // The square now holds items, so it may have become a generator. The fall chains stay as they
    // are, because solid squares are already part of them.
    f.board.SquareChanged(cell);
    if (report)
        report->Add({StepEventKind::BlockDestroyed, cell, cell, {}, Scores::blockDestroyed, 0});
}

void Blast::HitNeighbours(Cell cell) {
    const int r = RowOf(cell), c = ColOf(cell);
    static constexpr int dr[] = {-1, 1, 0, 0};
    static constexpr int dc[] = {0, 0, -1, 1};
    for (int k = 0; k < 4; ++k)
        if (f.board.Inside(r + dr[k], c + dc[k]))
            if (f.board.SquareAt(CellOf(r + dr[k], c + dc[k])).IsSolid())
                HitBlock(CellOf(r + dr[k], c + dc[k]));
}

void Blast::Line(Cell cell, bool horizontal) {
    if (horizontal) {
        for (int c = 0; c < f.board.Cols(); ++c)
            HitCell(CellOf(RowOf(cell), c));
    } else {
        for (int r = 0; r < f.board.Rows(); ++r)
            HitCell(CellOf(r, ColOf(cell)));
    }
}

void Blast::Area(Cell cell, int radius) {
    // Rows and columns are tested before CellOf because a column off the board would alias another
    // square: row 1, column -1 gives index 11, which is row 0, column 11.
    for (int r = RowOf(cell) - radius; r <= RowOf(cell) + radius; ++r)
        for (int c = ColOf(cell) - radius; c <= ColOf(cell) + radius; ++c)
            if (f.board.Inside(r, c))
                HitCell(CellOf(r, c));
}

void Blast::Diagonals(Cell cell) {
    static constexpr int dr[] = {-1, -1, 1, 1};
    static constexpr int dc[] = {-1, 1, -1, 1};
    HitCell(cell);
    for (int k = 0; k < 4; ++k)
        for (int r = RowOf(cell) + dr[k], c = ColOf(cell) + dc[k]; f.board.Inside(r, c);
             r += dr[k], c += dc[k])
            HitCell(CellOf(r, c));
}

// With halfWidth 1 at row 3, column 3 this clears rows 2 to 4 and columns 2 to 4. Each line is
// checked on its own, so near an edge the lines still on the board are hit. Squares where lines
// cross are hit twice, and the second hit changes nothing.
void Blast::Cross(Cell cell, int halfWidth) {
    for (int d = -halfWidth; d <= halfWidth; ++d) {
        const int r = RowOf(cell) + d, c = ColOf(cell) + d;
        if (r >= 0 && r < f.board.Rows())
            Line(CellOf(r, 0), true);
        if (c >= 0 && c < f.board.Cols())
            Line(CellOf(0, c), false);
    }
}

void Blast::AllOfColor(int color) {
    for (int r = 0; r < f.board.Rows(); ++r)
        for (int c = 0; c < f.board.Cols(); ++c) {
            const Cell cell = CellOf(r, c);
            const Item& it = f.board.ItemAt(cell);
            // An ingredient's color is its kind, 0 or 1, so without the type test it would match
            // items of colours 0 and 1.
            if (it.present && it.color == color && it.currentType != ItemsTypes::INGREDIENT &&
                it.currentType != ItemsTypes::MULTICOLOR)
                HitCell(cell);
        }
}

// Picks evenly among the colours present, not among the items: ten items of colour 0 and one of
// colour 2 give each colour one chance in two. Marked items are left out, so the chosen colour
// still has something to hit. Returns -1 when nothing is left.
int Blast::RandomPresentColor() {
    std::array<int, kMaxColors> counts{};
    int kinds = 0;
    for (int r = 0; r < f.board.Rows(); ++r)
        for (int c = 0; c < f.board.Cols(); ++c) {
            const Item& it = f.board.ItemAt(CellOf(r, c));
            if (it.Matchable() && !it.destroyNext && counts[static_cast<std::size_t>(it.color)]++ == 0)
                ++kinds;
        }
    if (kinds == 0)
        return -1;
    int pick = f.rng.NextInt(kinds);
    // Counts pick down over the colours present. With colours 0 and 2 on the board, pick 1 passes
    // colour 0, skips the empty colour 1 and returns 2.
    for (int k = 0; k < kMaxColors; ++k)
        if (counts[static_cast<std::size_t>(k)] > 0 && pick-- == 0)
            return k;
    return -1;
}

// Prefers a block not yet hit, then an item of a wanted colour, then any other item. The filters
// mirror those of HitCell, so a target is not wasted on something that would ignore the hit. One
// random number is drawn if there is a candidate, none otherwise.
Cell Blast::MarmaladeTarget(Cell from) {
    std::array<Cell, kMaxSquares> blocks, wanted, any;
    int nb = 0, nw = 0, na = 0;
    for (int r = 0; r < f.board.Rows(); ++r)
        for (int c = 0; c < f.board.Cols(); ++c) {
            const Cell cell = CellOf(r, c);
            if (cell == from)
                continue;
            const Square& sq = f.board.SquareAt(cell);
            if ((sq.type == SquareTypes::BLOCK || sq.type == SquareTypes::THRIVING) &&
                !blockHit[static_cast<std::size_t>(cell)]) {
                blocks[static_cast<std::size_t>(nb++)] = cell;
                continue;
            }
            const Item& it = f.board.ItemAt(cell);
            if (!sq.HoldsItems() || !it.present || it.destroyNext || it.currentType == ItemsTypes::INGREDIENT)
                continue;
            if (it.color >= 0 && f.settings.wantedColors[static_cast<std::size_t>(it.color)])
                wanted[static_cast<std::size_t>(nw++)] = cell;
            any[static_cast<std::size_t>(na++)] = cell;
        }
    if (nb > 0)
        return blocks[static_cast<std::size_t>(f.rng.NextInt(nb))];
    if (nw > 0)
        return wanted[static_cast<std::size_t>(f.rng.NextInt(nw))];
    if (na > 0)
        return any[static_cast<std::size_t>(f.rng.NextInt(na))];
    return kNoCell;
}

void Blast::Fire(Cell cell, ItemsTypes type, ItemsTypes carried) {
    int score = Scores::Special(type);
    Cell target = cell;
    switch (type) {
    case ItemsTypes::HORIZONTAL_STRIPED:
        Line(cell, true);
        break;
    case ItemsTypes::VERTICAL_STRIPED:
        Line(cell, false);
        break;
    case ItemsTypes::PACKAGE:
        Area(cell, 1);
        break;
    case ItemsTypes::SPIRAL:
        Diagonals(cell);
        break;
    case ItemsTypes::MULTICOLOR: {
        const int color = RandomPresentColor();
        if (color >= 0)
            AllOfColor(color);
        break;
    }
    case ItemsTypes::MARMALADE:
        target = MarmaladeTarget(cell);
        if (target != kNoCell) {
            HitCell(target);
            // The carried effect starts from the target, not from the marmalade's own cell. The
            // nested call carries nothing itself, so the recursion ends after one level.
            if (carried != ItemsTypes::NONE && carried != ItemsTypes::MARMALADE)
                Fire(target, carried);
        }
        break;
    default:
        score = 0;
        break;
    }
    if (score == 0)
        return;
    f.tally.score += score;
    // Added after the effect has run, so block events and a carried special's event come before
    // this one in the report.
    if (report)
        report->Add({StepEventKind::SpecialFired, cell, target, Item{true, -1, type}, score, 0});
}

void Blast::Remove(Cell cell) {
    Item& it = f.board.ItemAt(cell);
    // The multiplier follows the pass, held between 1 and 4: pass 3 triples the item score and
    // pass 6 still gives four times.
    const int score = Scores::item * Multiplier();
    if (it.color >= 0 && it.currentType != ItemsTypes::INGREDIENT)
        ++f.tally.destroyedByColor[static_cast<std::size_t>(it.color)];
    if (it.currentType == ItemsTypes::TimeBomb)
        ++f.tally.timeBombsDestroyed;
    ++f.tally.itemsDestroyed;
    f.tally.score += score;
    if (report)
        report->Add({StepEventKind::Destroyed, cell, cell, it, score, 0});
    it = Item{};
}

bool Blast::Run() {
    for (int r = 0; r < f.board.Rows(); ++r)
        for (int c = 0; c < f.board.Cols(); ++c)
            if (f.board.ItemAt(CellOf(r, c)).present && f.board.ItemAt(CellOf(r, c)).destroyNext)
                Push(CellOf(r, c));
    const bool any = tail > 0;
    while (head < tail) {
        const Cell cell = queue[static_cast<std::size_t>(head++)];
        Item& ref = f.board.ItemAt(cell);
        // The first visit clears the mark, so a second entry for the same cell is skipped here.
        if (!ref.present || !ref.destroyNext)
            continue;
        // A copy, because the steps below overwrite or clear the item on the board but still need
        // its old type and flags.
        const Item it = ref;
        ref.destroyNext = false;
        ref.byMatch = false;
        // The item survives as its new special, so it is not counted as destroyed and its old type
        // does not fire. It is unmarked now, yet a later hit in this run can mark it again and set
        // it off.
        if (it.nextType != ItemsTypes::NONE) {
            if (it.byMatch)
                HitNeighbours(cell);
            ref.currentType = it.nextType;
            ref.nextType = ItemsTypes::NONE;
            ref.timer = 0;
            if (it.nextType == ItemsTypes::MULTICOLOR)
                ref.color = -1;
            ++f.tally.specialsCreated;
            const int score = Scores::Special(it.nextType);
            f.tally.score += score;
            if (report)
                report->Add({StepEventKind::Created, cell, cell, ref, score, 0});
            continue;
        }
        if (it.byMatch)
            HitNeighbours(cell);
        // The first blast leaves the package in place, armed. The next time it is marked it falls
        // through to Remove and fires once more.
        if (it.currentType == ItemsTypes::PACKAGE && !it.armed) {
            ref.armed = true;
            firing = cell;
            Fire(cell, ItemsTypes::PACKAGE);
            firing = kNoCell;
            continue;
        }
        // Removal comes before the effect so that the effect finds its own cell empty and cannot
        // mark it again.
        Remove(cell);
        if (IsSpecial(it.currentType))
            Fire(cell, it.currentType);
    }
    return any;
}

namespace Rules {

bool DestroyMarked(Field& field, StepReport* report) {
    // A fresh Blast for each call resets the record of blocks hit, so a block can lose one more
    // hit in the next call.
    Blast blast(field, report);
    return blast.Run();
}

} // namespace Rules
} // namespace Kit
