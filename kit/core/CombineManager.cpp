// Run scanning and union of overlapping shapes into combinations.
#include "kit/core/CombineManager.h"

#include <algorithm>

namespace Kit {

namespace {

// A found line or square, stored as its start and kind; ShapeCell works out the cells. The start
// is the left or top end of a line and the top left corner of a square.
struct Shape {
    Cell first;
    std::uint8_t length; // cells in the line (4 for a square)
    std::uint8_t kind;   // 0 horizontal line, 1 vertical line, 2 square
};

// A cell can start at most one horizontal run, one vertical run and one square, so three shapes
// per cell is an upper bound and the scan needs no overflow check.
constexpr int kMaxShapes = 3 * kMaxSquares;

// Valid for i in [0, length). It relies on cells being numbered row by row with kMaxSize to a row,
// whatever the board's own width. For a square, i = 0..3 gives offsets 0, 1, kMaxSize and kMaxSize
// + 1.
Cell ShapeCell(const Shape& s, int i) {
    switch (s.kind) {
    case 0:
        return static_cast<Cell>(s.first + i);
    case 1:
        return static_cast<Cell>(s.first + i * kMaxSize);
    default:
        return static_cast<Cell>(s.first + (i & 1) + (i >> 1) * kMaxSize);
    }
}

// Finds the root of a joined group of shapes; a root is its own parent. On the way each visited
// entry is pointed at its grandparent, which shortens later walks: with 3 -> 2 -> 1, entry 3 ends
// up pointing straight at 1.
int Find(std::array<std::int16_t, kMaxShapes>& parent, int x) {
    while (parent[static_cast<std::size_t>(x)] != x) {
        parent[static_cast<std::size_t>(x)] =
            parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
        x = parent[static_cast<std::size_t>(x)];
    }
    return x;
}

bool Plain(const Board& b, Cell c) {
    return b.ItemAt(c).currentType == ItemsTypes::NONE;
}

// The colour a cell matches by, or -1 when its square holds no items, its item cannot match or it
// is already armed. Callers must reject a negative key before comparing, or neighbouring blanks
// would count as a run.
int Key(const Board& b, Cell x) {
    const Item& it = b.ItemAt(x);
    return b.SquareAt(x).HoldsItems() && it.Matchable() && !it.armed ? it.color : -1;
}

} // namespace

// Works in stages: collect lines and squares, join those that share a cell, give each joined group
// its own range of out.cells, then choose the special and the item that becomes it. The board is
// only read.
void CombineManager::GetCombines(const Board& board, Combines& out, bool enableMarmalade, Cell swapA,
                                 Cell swapB, bool onlyThroughSwap) {
    // Only the counts are reset; array entries beyond them may hold leftovers from an earlier
    // call.
    out.cellCount = 0;
    out.count = 0;
    const int rows = board.Rows();
    const int cols = board.Cols();
    // If either swapped cell is missing, the whole board is scanned even when onlyThroughSwap is
    // set.
    const bool local = onlyThroughSwap && swapA >= 0 && swapB >= 0;
    // A full scan reads every square several times: take the keys once. A local scan reads a few rows only.
    std::array<std::int8_t, kMaxSquares> keys;
    if (!local)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                keys[static_cast<std::size_t>(CellOf(r, c))] =
                    static_cast<std::int8_t>(Key(board, CellOf(r, c)));
    auto k = [&](Cell c) -> int {
        // The keys array is filled only for a full scan, so a local scan must read the board
        // directly.
        if (!local)
            return keys[static_cast<std::size_t>(c)];
        const Item& it = board.ItemAt(c);
        return board.SquareAt(c).HoldsItems() && it.Matchable() && !it.armed ? it.color : -1;
    };

    std::array<Shape, kMaxShapes> shapes;
    int n = 0;
    // One pass per line, each square read once: a run ends where the key changes, and a run of -1 makes
    // nothing.
    auto scanLine = [&](Cell start, int step, int length, std::uint8_t kind) {
        int runColor = -1, runStart = 0;
        for (int i = 0; i <= length; ++i) {
            // The extra step past the end reads -2, which equals no key and so closes a run that
            // touches the edge: for keys 1 1 2 2 2, the run of 2s is stored at i = 5 with start 2
            // and length 3.
            const int color = i < length ? k(static_cast<Cell>(start + i * step)) : -2;
            if (color == runColor)
                continue;
            if (runColor >= 0 && i - runStart >= 3)
                shapes[static_cast<std::size_t>(n++)] = {static_cast<Cell>(start + runStart * step),
                                                         static_cast<std::uint8_t>(i - runStart), kind};
            runColor = color;
            runStart = i;
        }
    };
    auto scanRow = [&](int r) { scanLine(CellOf(r, 0), 1, cols, 0); };
    auto scanCol = [&](int c) { scanLine(CellOf(0, c), kMaxSize, rows, 1); };
    auto trySquare = [&](int r, int c) {
        // The local scan also proposes corners on the last row or column, whose square would stick
        // out of the board.
        if (r < 0 || c < 0 || r + 1 >= rows || c + 1 >= cols)
            return;
        const Cell at = CellOf(r, c);
        const int color = k(at);
        if (color >= 0 && k(at + 1) == color && k(static_cast<Cell>(at + kMaxSize)) == color &&
            k(static_cast<Cell>(at + kMaxSize + 1)) == color)
            shapes[static_cast<std::size_t>(n++)] = {at, 4, 2};
    };
    if (local) {
        // After a swap on a still board every new shape passes through one of the two swapped squares.
        scanRow(RowOf(swapA));
        // When both cells share a row or a column, that line is scanned once, so its runs are not
        // stored twice.
        if (RowOf(swapB) != RowOf(swapA))
            scanRow(RowOf(swapB));
        scanCol(ColOf(swapA));
        if (ColOf(swapB) != ColOf(swapA))
            scanCol(ColOf(swapB));
        // At most eight corners, two of them shared when the swapped cells touch: a short list beats a map.
        std::array<Cell, 8> tried;
        int triedCount = 0;
        for (Cell s : {swapA, swapB})
            for (int dr = -1; dr <= 0; ++dr)
                for (int dc = -1; dc <= 0; ++dc) {
                    // A 2x2 square that holds s has its top left corner at s, or one step up, left
                    // or both.
                    const int r = RowOf(s) + dr, c = ColOf(s) + dc;
                    if (r < 0 || c < 0)
                        continue;
                    const Cell corner = CellOf(r, c);
                    if (std::find(tried.begin(), tried.begin() + triedCount, corner) !=
                        tried.begin() + triedCount)
                        continue;
                    tried[static_cast<std::size_t>(triedCount++)] = corner;
                    trySquare(r, c);
                }
    } else {
        for (int r = 0; r < rows; ++r)
            scanRow(r);
        for (int c = 0; c < cols; ++c)
            scanCol(c);
        for (int r = 0; r + 1 < rows; ++r)
            for (int c = 0; c + 1 < cols; ++c)
                trySquare(r, c);
    }
    if (n == 0)
        return;

    std::array<std::int16_t, kMaxShapes> parent;
    // Each shape starts as a group of its own.
    for (int i = 0; i < n; ++i)
        parent[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    std::array<std::int16_t, kMaxSquares> owner;
    std::array<std::uint8_t, kMaxSquares> lineMask; // bit 0 in a horizontal line, bit 1 in a vertical one
    // Only squares of a shape are read below: clearing those is enough, and far less than the whole board.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < shapes[static_cast<std::size_t>(i)].length; ++j) {
            const auto ci = static_cast<std::size_t>(ShapeCell(shapes[static_cast<std::size_t>(i)], j));
            owner[ci] = -1;
            lineMask[ci] = 0;
        }
    std::array<Cell, kMaxSquares> touched;
    int nt = 0;
    for (int i = 0; i < n; ++i) {
        const Shape& s = shapes[static_cast<std::size_t>(i)];
        for (int j = 0; j < s.length; ++j) {
            const Cell cell = ShapeCell(s, j);
            const auto ci = static_cast<std::size_t>(cell);
            // Squares leave no mark here, so a mask of 3 means a horizontal and a vertical line
            // really cross in the cell.
            if (s.kind != 2)
                lineMask[ci] |= static_cast<std::uint8_t>(1u << s.kind);
            // The first shape to reach a cell owns it and lists it once in touched. A later shape
            // on the same cell is joined to the owner's group instead, so an L of two lines of 3
            // touches 5 cells, not 6.
            if (owner[ci] < 0) {
                owner[ci] = static_cast<std::int16_t>(i);
                touched[static_cast<std::size_t>(nt++)] = cell;
            } else {
                parent[static_cast<std::size_t>(Find(parent, i))] =
                    static_cast<std::int16_t>(Find(parent, owner[ci]));
            }
        }
    }
    // Cells in row-major order give each combination a stable cell order.
    std::sort(touched.begin(), touched.begin() + nt);

    // Gathered per group in the entry of its root shape. Entries of other shapes keep combine at
    // -1, which is how the later loops skip them.
    struct Facts {
        std::uint8_t maxLine;
        bool hasH, hasV, hasSquare;
        std::int16_t combine;
        std::uint8_t size;
    };
    std::array<Facts, kMaxShapes> facts;
    for (int i = 0; i < n; ++i)
        facts[static_cast<std::size_t>(i)] = {0, false, false, false, -1, 0};
    // Runs after all the joins, since a root found earlier could still have been put under another
    // one.
    for (int i = 0; i < n; ++i) {
        const Shape& s = shapes[static_cast<std::size_t>(i)];
        Facts& f = facts[static_cast<std::size_t>(Find(parent, i))];
        if (s.kind == 2) {
            f.hasSquare = true;
        } else {
            f.maxLine = std::max(f.maxLine, s.length);
            (s.kind == 0 ? f.hasH : f.hasV) = true;
        }
    }
    std::array<std::int16_t, kMaxSquares> rootOf;
    for (int t = 0; t < nt; ++t) {
        const Cell cell = touched[static_cast<std::size_t>(t)];
        const int root = Find(parent, owner[static_cast<std::size_t>(cell)]);
        rootOf[static_cast<std::size_t>(cell)] = static_cast<std::int16_t>(root);
        Facts& f = facts[static_cast<std::size_t>(root)];
        // A group gets its number when its first cell comes up. As touched is sorted, combinations
        // are numbered by their first cell in row-major order.
        if (f.combine < 0) {
            f.combine = static_cast<std::int16_t>(out.count);
            out.list[static_cast<std::size_t>(out.count++)] = Combine{};
        }
        ++f.size;
    }
    int offset = 0;
    // Offsets in combination order.
    {
        // Each begin is the sum of the sizes before it: groups of 3 and 5 cells begin at 0 and 3,
        // and cellCount becomes 8.
        std::array<std::uint8_t, kMaxSquares / 3 + 1> sizes{};
        for (int i = 0; i < n; ++i)
            if (facts[static_cast<std::size_t>(i)].combine >= 0)
                sizes[static_cast<std::size_t>(facts[static_cast<std::size_t>(i)].combine)] =
                    facts[static_cast<std::size_t>(i)].size;
        for (int i = 0; i < out.count; ++i) {
            out.list[static_cast<std::size_t>(i)].begin = static_cast<std::uint8_t>(offset);
            offset += sizes[static_cast<std::size_t>(i)];
        }
    }
    out.cellCount = offset;
    for (int t = 0; t < nt; ++t) {
        const Cell cell = touched[static_cast<std::size_t>(t)];
        Combine& cb = out.list[static_cast<std::size_t>(
            facts[static_cast<std::size_t>(rootOf[static_cast<std::size_t>(cell)])].combine)];
        // The count doubles as the write position within the group's range, so it has to start at
        // zero and ends equal to the group's size.
        out.cells[static_cast<std::size_t>(cb.begin + cb.count++)] = cell;
    }

    for (int i = 0; i < n; ++i) {
        const Facts& f = facts[static_cast<std::size_t>(i)];
        if (f.combine < 0)
            continue;
        Combine& cb = out.list[static_cast<std::size_t>(f.combine)];
        const auto cells = out.items(f.combine);
        Cell swipeCell = kNoCell;
        // swapB wins over swapA wherever the two come in cell order, hence the break for one and
        // not for the other. A swapped item that is already a special is passed over, so it is not
        // overwritten.
        for (Cell c : cells) {
            if (c == swapB && Plain(board, c)) {
                swipeCell = c;
                break;
            }
            if (c == swapA && Plain(board, c))
                swipeCell = c;
        }
        Cell crossing = kNoCell, firstPlain = kNoCell;
        // Stays kNoCell for the crossing when each item on one is already a special; the anchor
        // then falls back to the first plain item.
        for (Cell c : cells) {
            if (!Plain(board, c))
                continue;
            if (firstPlain == kNoCell)
                firstPlain = c;
            if (crossing == kNoCell && lineMask[static_cast<std::size_t>(c)] == 3)
                crossing = c;
        }
        ItemsTypes type = ItemsTypes::NONE;
        // The order of the tests decides mixed shapes: a line of 5 crossed by a line of 3 gives
        // MULTICOLOR, and a line of 4 crossed by a line of 3 gives PACKAGE.
        if (f.maxLine >= 5) {
            type = ItemsTypes::MULTICOLOR;
        } else if (f.hasH && f.hasV) {
            type = ItemsTypes::PACKAGE;
        } else if (f.maxLine == 4) {
            // Lines in both directions were dealt with above, so without a swiped item hasH alone
            // tells which way the 4 lies.
            const bool sideways = swipeCell != kNoCell ? RowOf(swapA) == RowOf(swapB) : f.hasH;
            type = sideways ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::HORIZONTAL_STRIPED;
        } else if (f.hasSquare) {
            type = enableMarmalade ? ItemsTypes::MARMALADE : ItemsTypes::SPIRAL;
        }
        Cell anchor = swipeCell;
        if (anchor == kNoCell && type == ItemsTypes::PACKAGE)
            anchor = crossing;
        if (anchor == kNoCell)
            anchor = firstPlain;
        // Type and anchor are set together or not at all: a group made up of specials has no item
        // to turn into a new one.
        if (type == ItemsTypes::NONE || anchor == kNoCell) {
            type = ItemsTypes::NONE;
            anchor = kNoCell;
        }
        cb.nextType = type;
        cb.anchor = anchor;
    }
}

namespace {

// Whether cell is in a line of 3 or a 2x2 square, reading colours through keyAt (so a swap can be tried
// without changing the board).
template <class KeyAt> bool CombineThrough(const Board& board, Cell cell, KeyAt keyAt) {
    // Asks only about shapes through this cell and stops at the first one found, so it tells
    // nothing of their size or of the special they would make.
    const int color = keyAt(cell);
    if (color < 0)
        return false;
    const int r = RowOf(cell), c = ColOf(cell);
    auto same = [&](int rr, int cc) { return board.Inside(rr, cc) && keyAt(CellOf(rr, cc)) == color; };
    // Every line and square through the cell holds one of its four neighbours: most cells end here.
    const bool left = same(r, c - 1), right = same(r, c + 1), up = same(r - 1, c), down = same(r + 1, c);
    if (!left && !right && !up && !down)
        return false;
    int h = 1;
    // Counts outwards from the cell in both directions, the cell itself being the initial 1. The
    // Inside test in same ends the walk at the board's edge.
    for (int k = c - 1; same(r, k); --k)
        ++h;
    for (int k = c + 1; same(r, k); ++k)
        ++h;
    if (h >= 3)
        return true;
    int v = 1;
    for (int k = r - 1; same(k, c); --k)
        ++v;
    for (int k = r + 1; same(k, c); ++k)
        ++v;
    if (v >= 3)
        return true;
    // Tries the four squares that hold the cell, from the one reaching up and left to the one
    // starting at the cell.
    for (int dr = -1; dr <= 0; ++dr)
        for (int dc = -1; dc <= 0; ++dc)
            if (same(r + dr, c + dc) && same(r + dr + 1, c + dc) && same(r + dr, c + dc + 1) &&
                same(r + dr + 1, c + dc + 1))
                return true;
    return false;
}

} // namespace

bool CombineManager::HasCombineAt(const Board& board, Cell cell) {
    return CombineThrough(board, cell, [&](Cell x) { return Key(board, x); });
}

bool CombineManager::HasCombineAfterSwap(const Board& board, Cell a, Cell b) {
    const int ka = Key(board, a), kb = Key(board, b);
    // Shows the two cells with their keys exchanged and leaves the board alone. Both cells are
    // then tested, since either item may complete a shape at its new place.
    auto keyAt = [&](Cell x) { return x == a ? kb : (x == b ? ka : Key(board, x)); };
    return CombineThrough(board, a, keyAt) || CombineThrough(board, b, keyAt);
}

void CombineManager::Keys(const Board& board, ColorKeys& out) {
    // The fill also sets the border and the squares outside a smaller board to -1. The walks in
    // CombineThroughKeys stop on those values, so they must not be left unset.
    out.fill(-1);
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c)
            out[static_cast<std::size_t>(KeyIndex(r, c))] =
                static_cast<std::int8_t>(Key(board, CellOf(r, c)));
}

namespace {

// CombineThrough over padded keys: the border reads as -1, so no neighbour needs a bounds check.
template <class KeyAt> bool CombineThroughKeys(int p, KeyAt keyAt) {
    // Here p is an index into the padded keys, as KeyIndex gives it, not a Cell. A negative key
    // has to leave at once: the border is -1 too, and a walk matching -1 would run off the array.
    const int color = keyAt(p);
    if (color < 0)
        return false;
    constexpr int s = kKeyStride;
    const bool left = keyAt(p - 1) == color, right = keyAt(p + 1) == color;
    const bool up = keyAt(p - s) == color, down = keyAt(p + s) == color;
    if (!left && !right && !up && !down)
        return false;
    int h = 1;
    for (int k = p - 1; keyAt(k) == color; --k)
        ++h;
    for (int k = p + 1; keyAt(k) == color; ++k)
        ++h;
    if (h >= 3)
        return true;
    int v = 1;
    for (int k = p - s; keyAt(k) == color; k -= s)
        ++v;
    for (int k = p + s; keyAt(k) == color; k += s)
        ++v;
    if (v >= 3)
        return true;
    for (int dr = -1; dr <= 0; ++dr)
        for (int dc = -1; dc <= 0; ++dc) {
            // q is the top left corner of one of the four squares through p; the padding keeps its
            // reads inside the array when p lies on the board's edge.
            const int q = p + dr * s + dc;
            if (keyAt(q) == color && keyAt(q + s) == color && keyAt(q + 1) == color &&
                keyAt(q + s + 1) == color)
                return true;
        }
    return false;
}

} // namespace

// Answers from the keys alone, so they must be made again after any change to the board.
bool CombineManager::HasCombineAfterSwap(const Board&, const ColorKeys& keys, Cell a, Cell b) {
    const int pa = KeyIndex(a), pb = KeyIndex(b);
    const int ka = keys[static_cast<std::size_t>(pa)], kb = keys[static_cast<std::size_t>(pb)];
    auto keyAt = [&](int x) {
        return x == pa ? kb : (x == pb ? ka : static_cast<int>(keys[static_cast<std::size_t>(x)]));
    };
    return CombineThroughKeys(pa, keyAt) || CombineThroughKeys(pb, keyAt);
}

// Costs a local check per cell but stops at the first hit, without building a list of
// combinations.
bool CombineManager::HasAnyCombine(const Board& board) {
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c)
            if (HasCombineAt(board, CellOf(r, c)))
                return true;
    return false;
}

// Passes no swapped cells, so the whole board is scanned. The cells are copied out, and the lists
// stay valid after combines is gone.
std::vector<std::vector<Cell>> CombineManager::GetCombinedItems(const Board& board, bool enableMarmalade) {
    Combines combines;
    GetCombines(board, combines, enableMarmalade);
    std::vector<std::vector<Cell>> lists;
    for (int i = 0; i < combines.count; ++i) {
        const auto cells = combines.items(i);
        if (!cells.empty())
            lists.emplace_back(cells.begin(), cells.end());
    }
    return lists;
}

} // namespace Kit
