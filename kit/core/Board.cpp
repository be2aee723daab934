// Board layout queries and the text notation used by level files and tests.
#include "kit/core/Board.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Kit {

// Turns boards into text and back, and derives from the squares how items travel over them. Parse
// splits the text into tokens, ParseToken fills one square and item from each, and UpdateLayout
// then computes the links between squares, the generators, the order in which squares are swept
// and the squares that lead to an exit. Those tables are stored in the board, so a change to
// holes, directions or exits needs another UpdateLayout before they are read. ToText writes the
// same notation that Parse reads.
const char* ItemsTypesName(ItemsTypes t) {
    switch (t) {
    case ItemsTypes::NONE:
        return "NONE";
    case ItemsTypes::MULTICOLOR:
        return "MULTICOLOR";
    case ItemsTypes::MARMALADE:
        return "MARMALADE";
    case ItemsTypes::PACKAGE:
        return "PACKAGE";
    case ItemsTypes::VERTICAL_STRIPED:
        return "VERTICAL_STRIPED";
    case ItemsTypes::HORIZONTAL_STRIPED:
        return "HORIZONTAL_STRIPED";
    case ItemsTypes::INGREDIENT:
        return "INGREDIENT";
    case ItemsTypes::SPIRAL:
        return "SPIRAL";
    case ItemsTypes::TimeBomb:
        return "TimeBomb";
    }
    return "?";
}

const char* BoostTypeName(BoostType t) {
    static const char* names[] = {"ExtraMoves",      "Packages", "Stripes",     "ExtraTime", "Bomb",
                                  "MulticolorCandy", "FreeMove", "ExplodeArea", "Marmalade", "None"};
    // The table is indexed by the enum's value, so its order must follow BoostType. The unsigned
    // cast turns a negative value into a large one, which also ends at "?".
    const auto i = static_cast<unsigned>(t);
    return i < 10 ? names[i] : "?";
}

const char* LimitTypeName(LimitType t) {
    return t == LimitType::TIME ? "TIME" : "MOVES";
}

namespace {
// A letter's position is its colour number, so 'r' is 0 and 'o' is 5. There must be at least
// kMaxColors letters.
constexpr const char* kColorLetters = "rgbypo";
}

char ColorLetter(int color) {
    return color >= 0 && color < kMaxColors ? kColorLetters[color] : '?';
}

int ColorFromLetter(char letter) {
    // Stopping at kMaxColors keeps the string's terminating zero from matching a zero character.
    for (int i = 0; i < kMaxColors; ++i)
        if (kColorLetters[i] == letter)
            return i;
    return -1;
}

std::string CellText(Cell c) {
    return "(" + std::to_string(RowOf(c)) + "," + std::to_string(ColOf(c)) + ")";
}

// Squares default to holes, so those inside the given size are opened here and the rest of the
// fixed array stays holes. Both sizes must be at most kMaxSize, which Parse checks before it
// builds a board.
Board::Board(int rows_, int cols_) : rows(rows_), cols(cols_) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            squares[static_cast<std::size_t>(CellOf(r, c))].type = SquareTypes::EMPTY;
    UpdateLayout();
}

// Takes the column first, the reverse of Inside and CellOf.
const Square* Board::GetSquare(int col, int row) const {
    if (!Inside(row, col))
        return nullptr;
    return &squares[static_cast<std::size_t>(CellOf(row, col))];
}

namespace {
// Steps in the direction of the starting square until it meets a square that is not a hole. The
// holes' own directions play no part, and solid squares count as a stop. A square at row 0 facing
// down over a hole at row 1 leads to row 2. The offset tables are indexed by the value of
// Direction, in the order down, up, left, right.
Cell WalkDownstream(const Board& b, Cell c) {
    static constexpr int dr[] = {1, -1, 0, 0};
    static constexpr int dc[] = {0, 0, -1, 1};
    const auto d = static_cast<int>(b.SquareAt(c).direction);
    int r = RowOf(c) + dr[d];
    int col = ColOf(c) + dc[d];
    while (b.Inside(r, col)) {
        const Cell n = CellOf(r, col);
        if (!b.SquareAt(n).IsNone())
            return n;
        r += dr[d];
        col += dc[d];
    }
    return kNoCell;
}
} // namespace

// Each stage uses the one before: the links give the fed squares, unfed squares head the chains,
// chain positions give the fall order, and the fall order speeds up the search for exits.
void Board::UpdateLayout() {
    down.fill(kNoCell);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!SquareAt(CellOf(r, c)).IsNone())
                down[static_cast<std::size_t>(CellOf(r, c))] = WalkDownstream(*this, CellOf(r, c));
    // Several squares may point to the same one. The table is kept as a member because
    // SquareChanged needs it later.
    fed.fill(false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Cell cell = CellOf(r, c);
            if (SquareAt(cell).IsNone())
                continue;
            const Cell d = Downstream(cell);
            if (d != kNoCell)
                fed[static_cast<std::size_t>(d)] = true;
        }
    generator.fill(false);
    // Squares in a closed loop that no head leads into keep these zeros, since every square in the
    // loop is fed and the walk below starts only from unfed ones.
    for (auto& sq : squares)
        sq.squaresGroup = sq.orderInSequence = 0;
    std::array<bool, kMaxSquares> seen{};
    int group = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Cell cell = CellOf(r, c);
            if (SquareAt(cell).IsNone() || fed[static_cast<std::size_t>(cell)])
                continue;
            // A solid head does not generate yet. SquareChanged turns it on once the block is
            // gone.
            generator[static_cast<std::size_t>(cell)] = SquareAt(cell).HoldsItems();
            // Follow the chain from its head: one group per chain, order counted from the head.
            int order = 0;
            // The seen test ends the walk where this chain joins an earlier one or runs into a
            // loop. The shared squares keep the group and order given by the first chain.
            for (Cell at = cell; at != kNoCell && !seen[static_cast<std::size_t>(at)]; at = Downstream(at)) {
                seen[static_cast<std::size_t>(at)] = true;
                SquareAt(at).squaresGroup = static_cast<std::uint8_t>(group);
                SquareAt(at).orderInSequence = static_cast<std::uint8_t>(order++);
            }
            ++group;
        }
    // Counting sort by sequence order, greatest first.
    std::array<int, kMaxSquares + 1> perOrder{};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Cell cell = CellOf(r, c);
            if (!SquareAt(cell).IsNone())
                ++perOrder[SquareAt(cell).orderInSequence];
        }
    std::array<int, kMaxSquares + 1> start{};
    int at = 0;
    // Finds the first slot for each order value, starting from the greatest. Two columns of three
    // squares have two squares each of order 0, 1 and 2, so order 2 starts at slot 0, order 1 at 2
    // and order 0 at 4.
    for (int o = kMaxSquares; o >= 0; --o) {
        start[static_cast<std::size_t>(o)] = at;
        at += perOrder[static_cast<std::size_t>(o)];
    }
    // The running total is now the number of squares that are not holes.
    fallCount = at;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Cell cell = CellOf(r, c);
            // Each placement moves the slot on by one, so squares of equal order stay in
            // row-by-row order.
            if (!SquareAt(cell).IsNone())
                fallOrder[static_cast<std::size_t>(start[SquareAt(cell).orderInSequence]++)] = cell;
        }
    // Downstream squares come first in the fall order, so one pass carries exits up each chain.
    // Where chains merge the order can be off, so repeat until nothing changes.
    toExit.fill(false);
    // Values start false and can only turn true, so this ends even when the directions form a
    // loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < fallCount; ++i) {
            const Cell cell = fallOrder[static_cast<std::size_t>(i)];
            const Cell d = down[static_cast<std::size_t>(cell)];
            const bool value = SquareAt(cell).exit || (d != kNoCell && toExit[static_cast<std::size_t>(d)]);
            if (value != toExit[static_cast<std::size_t>(cell)]) {
                toExit[static_cast<std::size_t>(cell)] = value;
                changed = true;
            }
        }
    }
}

int Board::CountItems(ItemsTypes type) const {
    int n = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Item& it = ItemAt(CellOf(r, c));
            // The present test matters for NONE, which is the type of a plain coloured item and
            // also of an empty slot.
            n += it.present && it.currentType == type;
        }
    return n;
}

int Board::CountSolid(SquareTypes type) const {
    int n = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            n += SquareAt(CellOf(r, c)).type == type;
    // Looks only inside the board's size. The unused rest of the array is holes and would distort
    // a count of NONE.
    return n;
}

bool Board::HasEmptySquares() const {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Cell cell = CellOf(r, c);
            // Holes and solid squares do not count as empty, since no item can come to rest there.
            if (SquareAt(cell).HoldsItems() && !ItemAt(cell).present)
                return true;
        }
    return false;
}

namespace {

// Reads a token from both ends: a direction from the front, an exit mark from the back, then the
// kind of square or item and its details from what remains. "<r!5_" gives direction left, an exit,
// colour 0 and a time bomb with 5 turns. The token must have at least one character, which Parse
// ensures.
bool ParseToken(std::string_view tok, Square& sq, Item& it, std::string& error) {
    sq = Square{};
    it = Item{};
    sq.type = SquareTypes::EMPTY;
    std::size_t i = 0;
    switch (tok[0]) {
    case '^':
        sq.direction = Direction::Up;
        ++i;
        break;
    case 'v':
        sq.direction = Direction::Down;
        ++i;
        break;
    case '<':
        sq.direction = Direction::Left;
        ++i;
        break;
    case '>':
        sq.direction = Direction::Right;
        ++i;
        break;
    default:
        break;
    }
    std::size_t end = tok.size();
    if (end > i && tok[end - 1] == '_') {
        sq.exit = true;
        --end;
    }
    // Catches tokens made only of marks, such as "^" or "_".
    if (i >= end) {
        error = "empty square token '" + std::string(tok) + "'";
        return false;
    }
    const char head = tok[i++];
    auto rest = tok.substr(i, end - i);
    // Returns false so that callers can report the reason and leave in one statement.
    auto bad = [&](const char* why) {
        error = std::string(why) + " in '" + std::string(tok) + "'";
        return false;
    };
    if (head == '.') {
        if (!rest.empty())
            return bad("unexpected characters after '.'");
    } else if (head == '#') {
        if (!rest.empty() || sq.exit)
            return bad("a hole takes no marks");
        sq.type = SquareTypes::NONE;
    } else if (head == 'X') {
        if (!rest.empty())
            return bad("unexpected characters after 'X'");
        sq.type = SquareTypes::UNDESTROYABLE;
    } else if (head == 'T') {
        if (!rest.empty())
            return bad("unexpected characters after 'T'");
        sq.type = SquareTypes::THRIVING;
    } else if (head == 'B') {
        if (rest.size() != 1 || rest[0] < '1' || rest[0] > '3')
            return bad("a block needs 1 to 3 hits (B1, B2, B3)");
        sq.type = SquareTypes::BLOCK;
        sq.hits = static_cast<std::uint8_t>(rest[0] - '0');
    } else if (head == 'M') {
        if (!rest.empty())
            return bad("unexpected characters after 'M'");
        it.present = true;
        // The colour stays at -1, which keeps a multicolor out of ordinary matches.
        it.currentType = ItemsTypes::MULTICOLOR;
    } else if (head == 'I') {
        if (rest.size() != 1 || (rest[0] != '0' && rest[0] != '1'))
            return bad("an ingredient needs its kind 0 or 1 (I0, I1)");
        it.present = true;
        it.currentType = ItemsTypes::INGREDIENT;
        // Here the colour field holds the ingredient's kind. Code that treats it as a colour must
        // check the type first.
        it.color = static_cast<std::int8_t>(rest[0] - '0');
    } else if (ColorFromLetter(head) >= 0) {
        it.present = true;
        it.color = static_cast<std::int8_t>(ColorFromLetter(head));
        if (!rest.empty()) {
            switch (rest[0]) {
            case '-':
                it.currentType = ItemsTypes::HORIZONTAL_STRIPED;
                break;
            case '|':
                it.currentType = ItemsTypes::VERTICAL_STRIPED;
                break;
            case '*':
                it.currentType = ItemsTypes::PACKAGE;
                break;
            case '%':
                it.currentType = ItemsTypes::MARMALADE;
                break;
            case '@':
                it.currentType = ItemsTypes::SPIRAL;
                break;
            case '!':
                it.currentType = ItemsTypes::TimeBomb;
                break;
            default:
                return bad("unknown item mark");
            }
            if (it.currentType == ItemsTypes::TimeBomb) {
                const auto digits = rest.substr(1);
                // Two digits at most keep the value at 99 or below, which fits the 8-bit timer.
                if (digits.empty() || digits.size() > 2)
                    return bad("a time bomb needs its turns (r!5)");
                int n = 0;
                for (char ch : digits) {
                    if (ch < '0' || ch > '9')
                        return bad("a time bomb needs its turns (r!5)");
                    // Builds the number from the left: for "12", n becomes 1 and then 1 * 10 + 2 =
                    // 12.
                    n = n * 10 + (ch - '0');
                }
                it.timer = static_cast<std::int8_t>(n);
            } else if (rest.size() != 1) {
                return bad("unexpected characters after the item mark");
            }
        }
    } else {
        return bad("unknown square or item");
    }
    if (!sq.HoldsItems() && it.present)
        return bad("a solid square holds no item");
    return true;
}

} // namespace

// Writes to out only on success and to error only on failure, so a caller's board survives bad
// text. The tokens are views into text, which must stay alive during the call.
bool Board::Parse(std::string_view text, Board& out, std::string* error) {
    std::vector<std::vector<std::string_view>> grid(1);
    std::size_t i = 0;
    while (i < text.size()) {
        const char ch = text[i];
        // Each separator opens a row, so a slash followed by a newline leaves an empty row between
        // them. In the middle of a board that row fails the width check below.
        if (ch == '/' || ch == '\n') {
            grid.emplace_back();
            ++i;
        } else if (ch == ' ' || ch == '\t' || ch == '\r') {
            ++i;
        } else {
            std::size_t j = i;
            while (j < text.size() && text[j] != ' ' && text[j] != '\t' && text[j] != '\r' &&
                   text[j] != '/' && text[j] != '\n')
                ++j;
            grid.back().push_back(text.substr(i, j - i));
            i = j;
        }
    }
    // Drops empty rows at the end, so text may finish with a newline or a slash.
    while (!grid.empty() && grid.back().empty())
        grid.pop_back();
    std::string why;
    auto fail = [&](std::string reason) {
        if (error)
            *error = std::move(reason);
        return false;
    };
    if (grid.empty())
        return fail("the board is empty");
    const std::size_t cols = grid[0].size();
    // Must come before the board is built, because its arrays have a fixed size.
    if (grid.size() > kMaxSize || cols > kMaxSize)
        return fail("the board is " + std::to_string(grid.size()) + "x" + std::to_string(cols) +
                    ", more than 12x12");
    Board b(static_cast<int>(grid.size()), static_cast<int>(cols));
    for (std::size_t r = 0; r < grid.size(); ++r) {
        if (grid[r].size() != cols)
            return fail("row " + std::to_string(r) + " has " + std::to_string(grid[r].size()) +
                        " squares, row 0 has " + std::to_string(cols));
        for (std::size_t c = 0; c < cols; ++c) {
            const Cell cell = CellOf(static_cast<int>(r), static_cast<int>(c));
            if (!ParseToken(grid[r][c], b.SquareAt(cell), b.ItemAt(cell), why))
                return fail("row " + std::to_string(r) + ", column " + std::to_string(c) + ": " + why);
        }
    }
    // The constructor computed the layout for a fully open board. The tokens have since set holes,
    // directions and exits, so it has to be computed again.
    b.UpdateLayout();
    out = b;
    return true;
}

Board Board::Parse(std::string_view text) {
    Board b;
    std::string error;
    if (!Parse(text, b, &error)) {
        std::fprintf(stderr, "Board::Parse: %s\n", error.c_str());
        std::abort();
    }
    return b;
}

// Prints layout and item types but not the state of a step in progress: marks, a pending nextType
// and the armed flag are lost when the text is parsed again.
std::string Board::ToText(bool multiline) const {
    std::string out;
    for (int r = 0; r < rows; ++r) {
        if (r > 0)
            out += multiline ? "\n" : " / ";
        for (int c = 0; c < cols; ++c) {
            const Cell cell = CellOf(r, c);
            const Square& sq = SquareAt(cell);
            const Item& it = ItemAt(cell);
            std::string tok;
            // The characters follow the values of Direction, in the same order as the tables in
            // WalkDownstream. Down is left out, so a square parsed from "vr" prints as "r".
            if (!sq.IsNone() && sq.direction != Direction::Down)
                tok += "v^<>"[static_cast<int>(sq.direction)];
            switch (sq.type) {
            case SquareTypes::NONE:
                tok += '#';
                break;
            case SquareTypes::UNDESTROYABLE:
                tok += 'X';
                break;
            case SquareTypes::THRIVING:
                tok += 'T';
                break;
            case SquareTypes::BLOCK:
                tok += 'B';
                // One digit is enough for the 1 to 3 hits that the parser accepts.
                tok += static_cast<char>('0' + sq.hits);
                break;
            case SquareTypes::EMPTY:
                if (!it.present) {
                    tok += '.';
                } else if (it.currentType == ItemsTypes::MULTICOLOR) {
                    tok += 'M';
                } else if (it.currentType == ItemsTypes::INGREDIENT) {
                    tok += 'I';
                    tok += static_cast<char>('0' + it.color);
                } else {
                    tok += ColorLetter(it.color);
                    switch (it.currentType) {
                    case ItemsTypes::HORIZONTAL_STRIPED:
                        tok += '-';
                        break;
                    case ItemsTypes::VERTICAL_STRIPED:
                        tok += '|';
                        break;
                    case ItemsTypes::PACKAGE:
                        tok += '*';
                        break;
                    case ItemsTypes::MARMALADE:
                        tok += '%';
                        break;
                    case ItemsTypes::SPIRAL:
                        tok += '@';
                        break;
                    case ItemsTypes::TimeBomb:
                        tok += '!';
                        tok += std::to_string(it.timer);
                        break;
                    default:
                        break;
                    }
                }
                break;
            }
            // The exit mark goes last, after any item mark or bomb timer, because the parser
            // strips it from the end first.
            if (sq.exit)
                tok += '_';
            if (c > 0)
                out += ' ';
            out += tok;
        }
    }
    return out;
}

} // namespace Kit
