// Run scanning and union of overlapping shapes into combinations.
#include "kit/core/CombineManager.h"

namespace Kit {

namespace {

struct Shape {
    Cell first;
    std::uint8_t length; // cells in the line (4 for a square)
    std::uint8_t kind;   // 0 horizontal line, 1 vertical line, 2 square
};

constexpr int kMaxShapes = 3 * kMaxSquares;

bool SameColor(const Board& b, Cell x, int color) {
    const Item& it = b.ItemAt(x);
    return b.SquareAt(x).HoldsItems() && it.Matchable() && it.color == color && !it.armed;
}

Cell ShapeCell(const Shape& s, int i) {
    switch (s.kind) {
    case 0: return static_cast<Cell>(s.first + i);
    case 1: return static_cast<Cell>(s.first + i * kMaxSize);
    default: return static_cast<Cell>(s.first + (i & 1) + (i >> 1) * kMaxSize);
    }
}

int Find(std::array<std::int16_t, kMaxShapes>& parent, int x) {
    while (parent[static_cast<std::size_t>(x)] != x) {
        parent[static_cast<std::size_t>(x)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
        x = parent[static_cast<std::size_t>(x)];
    }
    return x;
}

bool Plain(const Board& b, Cell c) { return b.ItemAt(c).currentType == ItemsTypes::NONE; }

} // namespace

void CombineManager::GetCombines(const Board& board, Combines& out, bool enableMarmalade, Cell swapA, Cell swapB) {
    out.cellCount = 0;
    out.count = 0;
    std::array<Shape, kMaxShapes> shapes;
    int n = 0;
    const int rows = board.Rows();
    const int cols = board.Cols();
    for (int r = 0; r < rows; ++r) {
        int c = 0;
        while (c < cols) {
            const Cell at = CellOf(r, c);
            const Item& it = board.ItemAt(at);
            if (!SameColor(board, at, it.color)) {
                ++c;
                continue;
            }
            int e = c + 1;
            while (e < cols && SameColor(board, CellOf(r, e), it.color))
                ++e;
            if (e - c >= 3)
                shapes[static_cast<std::size_t>(n++)] = {at, static_cast<std::uint8_t>(e - c), 0};
            c = e;
        }
    }
    for (int c = 0; c < cols; ++c) {
        int r = 0;
        while (r < rows) {
            const Cell at = CellOf(r, c);
            const Item& it = board.ItemAt(at);
            if (!SameColor(board, at, it.color)) {
                ++r;
                continue;
            }
            int e = r + 1;
            while (e < rows && SameColor(board, CellOf(e, c), it.color))
                ++e;
            if (e - r >= 3)
                shapes[static_cast<std::size_t>(n++)] = {at, static_cast<std::uint8_t>(e - r), 1};
            r = e;
        }
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const Cell at = CellOf(r, c);
            const int color = board.ItemAt(at).color;
            if (SameColor(board, at, color) && SameColor(board, at + 1, color) &&
                SameColor(board, static_cast<Cell>(at + kMaxSize), color) &&
                SameColor(board, static_cast<Cell>(at + kMaxSize + 1), color))
                shapes[static_cast<std::size_t>(n++)] = {at, 4, 2};
        }
    if (n == 0)
        return;

    std::array<std::int16_t, kMaxShapes> parent;
    for (int i = 0; i < n; ++i)
        parent[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    std::array<std::int16_t, kMaxSquares> owner;
    owner.fill(-1);
    for (int i = 0; i < n; ++i) {
        const Shape& s = shapes[static_cast<std::size_t>(i)];
        for (int k = 0; k < s.length; ++k) {
            const auto cell = static_cast<std::size_t>(ShapeCell(s, k));
            if (owner[cell] < 0)
                owner[cell] = static_cast<std::int16_t>(i);
            else
                parent[static_cast<std::size_t>(Find(parent, i))] = static_cast<std::int16_t>(Find(parent, owner[cell]));
        }
    }

    // Per root: the shape facts that choose the special.
    struct Facts {
        std::uint8_t maxLine = 0;
        bool hasH = false, hasV = false, hasSquare = false;
        std::int16_t combine = -1;
    };
    std::array<Facts, kMaxShapes> facts{};
    std::array<std::uint8_t, kMaxSquares> lineMask{}; // bit 0 in a horizontal line, bit 1 in a vertical one
    for (int i = 0; i < n; ++i) {
        const Shape& s = shapes[static_cast<std::size_t>(i)];
        Facts& f = facts[static_cast<std::size_t>(Find(parent, i))];
        if (s.kind == 2) {
            f.hasSquare = true;
            continue;
        }
        if (s.length > f.maxLine)
            f.maxLine = s.length;
        (s.kind == 0 ? f.hasH : f.hasV) = true;
        for (int k = 0; k < s.length; ++k)
            lineMask[static_cast<std::size_t>(ShapeCell(s, k))] |= static_cast<std::uint8_t>(1u << s.kind);
    }

    // Cells in row-major order give each combination a stable cell order.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Cell cell = CellOf(r, c);
            if (owner[static_cast<std::size_t>(cell)] < 0)
                continue;
            Facts& f = facts[static_cast<std::size_t>(Find(parent, owner[static_cast<std::size_t>(cell)]))];
            if (f.combine < 0) {
                f.combine = static_cast<std::int16_t>(out.count);
                out.list[static_cast<std::size_t>(out.count++)] = Combine{};
            }
            (void)f;
        }
    // Second pass groups cells contiguously per combination.
    for (int i = 0; i < out.count; ++i)
        out.list[static_cast<std::size_t>(i)].count = 0;
    {
        std::array<std::uint8_t, kMaxSquares / 3 + 1> sizes{};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const Cell cell = CellOf(r, c);
                if (owner[static_cast<std::size_t>(cell)] >= 0)
                    ++sizes[static_cast<std::size_t>(facts[static_cast<std::size_t>(Find(parent, owner[static_cast<std::size_t>(cell)]))].combine)];
            }
        int offset = 0;
        for (int i = 0; i < out.count; ++i) {
            out.list[static_cast<std::size_t>(i)].begin = static_cast<std::uint8_t>(offset);
            offset += sizes[static_cast<std::size_t>(i)];
        }
        out.cellCount = offset;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const Cell cell = CellOf(r, c);
                if (owner[static_cast<std::size_t>(cell)] < 0)
                    continue;
                Combine& cb = out.list[static_cast<std::size_t>(facts[static_cast<std::size_t>(Find(parent, owner[static_cast<std::size_t>(cell)]))].combine)];
                out.cells[static_cast<std::size_t>(cb.begin + cb.count++)] = cell;
            }
    }

    for (int i = 0; i < n; ++i) {
        if (Find(parent, i) != i)
            continue;
        const Facts& f = facts[static_cast<std::size_t>(i)];
        Combine& cb = out.list[static_cast<std::size_t>(f.combine)];
        const auto cells = out.items(f.combine);
        bool swiped = false, swipeSideways = false;
        Cell swipeCell = kNoCell;
        for (Cell c : cells) {
            if (c == swapB && Plain(board, c)) {
                swipeCell = c;
                break;
            }
            if (c == swapA && Plain(board, c))
                swipeCell = c;
        }
        if (swipeCell != kNoCell) {
            swiped = true;
            swipeSideways = RowOf(swapA) == RowOf(swapB);
        }
        Cell crossing = kNoCell, firstPlain = kNoCell;
        for (Cell c : cells) {
            if (!Plain(board, c))
                continue;
            if (firstPlain == kNoCell)
                firstPlain = c;
            if (crossing == kNoCell && lineMask[static_cast<std::size_t>(c)] == 3)
                crossing = c;
        }
        ItemsTypes type = ItemsTypes::NONE;
        if (f.maxLine >= 5) {
            type = ItemsTypes::MULTICOLOR;
        } else if (f.hasH && f.hasV) {
            type = ItemsTypes::PACKAGE;
        } else if (f.maxLine == 4) {
            const bool sideways = swiped ? swipeSideways : f.hasH;
            type = sideways ? ItemsTypes::VERTICAL_STRIPED : ItemsTypes::HORIZONTAL_STRIPED;
        } else if (f.hasSquare) {
            type = enableMarmalade ? ItemsTypes::MARMALADE : ItemsTypes::SPIRAL;
        }
        Cell anchor = swipeCell;
        if (anchor == kNoCell && type == ItemsTypes::PACKAGE)
            anchor = crossing;
        if (anchor == kNoCell)
            anchor = firstPlain;
        if (type == ItemsTypes::NONE || anchor == kNoCell) {
            type = ItemsTypes::NONE;
            anchor = kNoCell;
        }
        cb.nextType = type;
        cb.anchor = anchor;
    }
}

namespace {

int Key(const Board& b, Cell x) {
    const Item& it = b.ItemAt(x);
    return b.SquareAt(x).HoldsItems() && it.Matchable() && !it.armed ? it.color : -1;
}

// Whether cell is in a line of 3 or a 2x2 square, reading colours through keyAt (so a swap can be tried
// without changing the board).
template <class KeyAt>
bool CombineThrough(const Board& board, Cell cell, KeyAt keyAt) {
    const int color = keyAt(cell);
    if (color < 0)
        return false;
    const int r = RowOf(cell), c = ColOf(cell);
    auto same = [&](int rr, int cc) { return board.Inside(rr, cc) && keyAt(CellOf(rr, cc)) == color; };
    int h = 1;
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
    auto keyAt = [&](Cell x) { return x == a ? kb : (x == b ? ka : Key(board, x)); };
    return CombineThrough(board, a, keyAt) || CombineThrough(board, b, keyAt);
}

bool CombineManager::HasAnyCombine(const Board& board) {
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c)
            if (HasCombineAt(board, CellOf(r, c)))
                return true;
    return false;
}

} // namespace Kit
