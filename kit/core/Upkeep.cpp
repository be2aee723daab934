// Turn-end upkeep (thriving blocks, time bombs), the hint finder, the reshuffle and boosts on squares.
#include "kit/core/Blast.h"
#include "kit/core/CombineManager.h"

namespace Kit::Rules {

namespace {
// The two arrays are read with the same index: k = 0 is the cell above (-1, 0) and k = 3 the cell
// to the right (0, 1).
constexpr int kDr[] = {-1, 1, 0, 0};
constexpr int kDc[] = {0, 0, -1, 1};
} // namespace

// Turns one random square beside a thriving block into another. Returns false, with the board
// unchanged, when a block was destroyed according to the tally or no square qualifies.
bool SpreadThriving(Field& field, StepReport* report) {
    if (field.tally.thrivingBlockDestroyed)
        return false;
    Board& board = field.board;
    std::array<Cell, kMaxSquares> candidates;
    int n = 0;
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c) {
            const Cell cell = CellOf(r, c);
            const Item& it = board.ItemAt(cell);
            // Empty squares and plain items can be overgrown; items of any other type are spared.
            if (!board.SquareAt(cell).HoldsItems() || (it.present && it.currentType != ItemsTypes::NONE))
                continue;
            for (int k = 0; k < 4; ++k) {
                const int rr = r + kDr[k], cc = c + kDc[k];
                if (board.Inside(rr, cc) && board.SquareAt(CellOf(rr, cc)).type == SquareTypes::THRIVING) {
                    candidates[static_cast<std::size_t>(n++)] = cell;
                    // Stopping at the first thriving neighbour lists a cell once, so a cell
                    // touching three blocks is no likelier to be drawn and the array cannot
                    // overflow.
                    break;
                }
            }
        }
    if (n == 0)
        return false;
    const Cell to = candidates[static_cast<std::size_t>(field.rng.NextInt(n))];
    // The item is overwritten rather than destroyed, so it earns no score and enters no tally
    // here.
    board.ItemAt(to) = Item{};
    board.SquareAt(to).type = SquareTypes::THRIVING;
    // Called after the new type is written, so the board reacts to the final square.
    board.SquareChanged(to);
    if (report)
        report->Add({StepEventKind::ThrivingSpread, kNoCell, to, {}, 0, 0});
    return true;
}

// Returns true if any bomb stands at zero. A timer of 1 drops to 0 and counts at once; one already
// at 0 stays there and counts again. The scan goes on past such a bomb so that the others still
// tick and report.
bool CountDownBombs(Board& board, StepReport* report) {
    bool zero = false;
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c) {
            Item& it = board.ItemAt(CellOf(r, c));
            if (!it.present || it.currentType != ItemsTypes::TimeBomb)
                continue;
            if (it.timer > 0)
                --it.timer;
            zero = zero || it.timer <= 0;
            if (report)
                report->Add({StepEventKind::BombTick, CellOf(r, c), CellOf(r, c), it, 0, 0});
        }
    return zero;
}

// Looking only right and down covers each neighbouring pair once, since a swap is equally valid
// from either end. The scan goes row by row, so the same board gives the same hint.
std::optional<Move> FindPossibleMove(const Board& board) {
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c) {
            const Cell a = CellOf(r, c);
            if (c + 1 < board.Cols() && IsValidSwap(board, a, CellOf(r, c + 1)))
                return Move{a, CellOf(r, c + 1)};
            if (r + 1 < board.Rows() && IsValidSwap(board, a, CellOf(r + 1, c)))
                return Move{a, CellOf(r + 1, c)};
        }
    return std::nullopt;
}

bool Reshuffle(Field& field, StepReport* report) {
    Board& board = field.board;
    std::array<Cell, kMaxSquares> cells;
    int n = 0;
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c) {
            const Cell cell = CellOf(r, c);
            // Only plain items take part; specials, ingredients and time bombs keep their place
            // and colour.
            const Item& it = board.ItemAt(cell);
            if (board.SquareAt(cell).HoldsItems() && it.present && it.currentType == ItemsTypes::NONE)
                cells[static_cast<std::size_t>(n++)] = cell;
        }
    // A usable board has no line ready to go off and at least one valid swap.
    auto settled = [&] {
        return !CombineManager::HasAnyCombine(board) && FindPossibleMove(board).has_value();
    };
    bool ok = false;
    for (int attempt = 0; attempt < 60 && !ok; ++attempt) {
        // A Fisher-Yates shuffle: with four cells, i runs 3, 2, 1 and j is drawn from 0 to i. Only
        // colours trade places, so the rest of each item's state stays where it was.
        for (int i = n - 1; i > 0; --i) {
            const int j = field.rng.NextInt(i + 1);
            std::swap(board.ItemAt(cells[static_cast<std::size_t>(i)]).color,
                      board.ItemAt(cells[static_cast<std::size_t>(j)]).color);
        }
        ok = settled();
    }
    // No order of these colours works (too few of some colour): draw new ones.
    for (int attempt = 0; attempt < 40 && !ok; ++attempt) {
        for (int i = 0; i < n; ++i)
            board.ItemAt(cells[static_cast<std::size_t>(i)]) = Item{};
        // No report is passed because a draw may be thrown away; the events below describe only
        // the board that is kept.
        FillEmpty(field, nullptr);
        ok = settled();
    }
    if (report) {
        for (int i = 0; i < n; ++i)
            report->Add({StepEventKind::Converted, cells[static_cast<std::size_t>(i)],
                         cells[static_cast<std::size_t>(i)], board.ItemAt(cells[static_cast<std::size_t>(i)]),
                         0, 0});
        report->Add({StepEventKind::Reshuffled, kNoCell, kNoCell, {}, 0, 0});
    }
    // False means that all 100 attempts failed, and the board then holds the last draw.
    return ok;
}

// Returns true only for the two boosts that act on a square; a cell off the board or one that
// holds no items is refused.
bool ApplyBoostAt(Field& field, BoostType boost, Cell cell, StepReport* report) {
    Board& board = field.board;
    if (cell < 0 || !board.Inside(RowOf(cell), ColOf(cell)) || !board.SquareAt(cell).HoldsItems())
        return false;
    const Item& it = board.ItemAt(cell);
    // Colour bombs and ingredients cannot be the target of a boost, though an empty square can.
    if (it.present && (it.currentType == ItemsTypes::MULTICOLOR || it.currentType == ItemsTypes::INGREDIENT))
        return false;
    Blast blast(field, report);
    field.tally.pass = 1;
    if (boost == BoostType::Bomb)
        blast.HitCell(cell);
    else if (boost == BoostType::ExplodeArea)
        blast.Area(cell, 1);
    else
        return false;
    // Added after the hits, so it follows any events the blast itself reported.
    if (report)
        report->Add({StepEventKind::BoostFired, cell, cell, {}, 0, 0, boost});
    return true;
}

// Fills the front of out and returns how many entries are valid; the rest stay as they were. Items
// already marked for destruction are left out.
int PlainItemCells(const Board& board, std::array<Cell, kMaxSquares>& out) {
    int n = 0;
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c) {
            const Cell cell = CellOf(r, c);
            const Item& it = board.ItemAt(cell);
            if (board.SquareAt(cell).HoldsItems() && it.present && it.currentType == ItemsTypes::NONE &&
                !it.destroyNext)
                out[static_cast<std::size_t>(n++)] = cell;
        }
    return n;
}

// Returns how many items were converted, which is less than count when the plain ones run out.
int ConvertRandomItems(Field& field, ItemsTypes type, int count, StepReport* report) {
    Board& board = field.board;
    std::array<Cell, kMaxSquares> cells;
    int n = PlainItemCells(board, cells);
    int done = 0;
    for (; done < count && n > 0; ++done) {
        const int k = field.rng.NextInt(n);
        const Cell cell = cells[static_cast<std::size_t>(k)];
        // The last entry fills the used slot, so no cell is drawn twice: with n = 5 and k = 1,
        // slot 1 takes entry 4 and n becomes 4.
        cells[static_cast<std::size_t>(k)] = cells[static_cast<std::size_t>(--n)];
        Item& it = board.ItemAt(cell);
        // For a striped type the direction is drawn per item, whichever one the caller named.
        it.currentType = IsStriped(type) ? (field.rng.NextInt(2) == 0 ? ItemsTypes::VERTICAL_STRIPED
                                                                      : ItemsTypes::HORIZONTAL_STRIPED)
                                         : type;
        // A colour bomb has no colour of its own, and -1 keeps it from matching by colour.
        if (type == ItemsTypes::MULTICOLOR)
            it.color = -1;
        if (report)
            report->Add({StepEventKind::Converted, cell, cell, it, 0, 0});
    }
    return done;
}

int GetAllExtaItems(const Board& board, std::array<Cell, kMaxSquares>& out) {
    int n = 0;
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c) {
            const Cell cell = CellOf(r, c);
            if (board.ItemAt(cell).present && IsSpecial(board.ItemAt(cell).currentType))
                out[static_cast<std::size_t>(n++)] = cell;
        }
    return n;
}

} // namespace Kit::Rules
