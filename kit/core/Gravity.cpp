// Falling, diagonal slide-in, generation of new items and ingredients leaving at exits.
#include "kit/core/CombineManager.h"
#include "kit/core/Rules.h"

namespace Kit::Rules {

namespace {

constexpr int kDr[] = {1, -1, 0, 0};
constexpr int kDc[] = {0, 0, -1, 1};

Item NewItem(Field& f, Cell at) {
    Item it;
    it.present = true;
    const FieldSettings& s = f.settings;
    if (s.ingredientsTotal > f.tally.ingredientsSpawned && f.board.LeadsToExit(at) &&
        f.board.CountItems(ItemsTypes::INGREDIENT) < s.ingredientsOnBoard &&
        f.rng.Chance(s.ingredientChance)) {
        it.currentType = ItemsTypes::INGREDIENT;
        it.color = 0;
        ++f.tally.ingredientsSpawned;
        return it;
    }
    it.color = static_cast<std::int8_t>(f.rng.NextInt(s.colorLimit));
    if (s.timeBombChance > 0 && f.rng.Chance(s.timeBombChance)) {
        it.currentType = ItemsTypes::TimeBomb;
        it.timer = static_cast<std::int8_t>(s.timeBombTimer);
    }
    return it;
}

// Fills one square with a colour that makes no combination, starting from a random colour.
void PlaceFreshColor(Field& f, Cell cell) {
    Item& it = f.board.ItemAt(cell);
    it = Item{};
    it.present = true;
    const int limit = f.settings.colorLimit;
    const int start = f.rng.NextInt(limit);
    for (int k = 0; k < limit; ++k) {
        it.color = static_cast<std::int8_t>((start + k) % limit);
        if (!CombineManager::HasCombineAt(f.board, cell))
            return;
    }
    it.color = static_cast<std::int8_t>(start);
}

} // namespace

bool Fall(Field& field, StepReport* report) {
    Board& board = field.board;
    bool any = false;
    // A direction layout with a loop could move items for ever; the validator refuses loops, this caps the
    // rest.
    constexpr int kMaxTicks = 4 * kMaxSquares;
    // Squares do not change while items fall: list once, in fall order, the squares that can pass an item
    // down, the generators, the item squares and the exits, instead of testing every square every tick.
    std::array<Cell, kMaxSquares> falling, generators, holding, exits;
    int fallingCount = 0, generatorCount = 0, holdingCount = 0, exitCount = 0;
    for (Cell c : board.FallOrder()) {
        if (board.IsGenerator(c))
            generators[static_cast<std::size_t>(generatorCount++)] = c;
        if (board.SquareAt(c).exit)
            exits[static_cast<std::size_t>(exitCount++)] = c;
        if (!board.SquareAt(c).HoldsItems())
            continue;
        holding[static_cast<std::size_t>(holdingCount++)] = c;
        const Cell d = board.Downstream(c);
        if (d != kNoCell && board.SquareAt(d).HoldsItems())
            falling[static_cast<std::size_t>(fallingCount++)] = c;
    }
    // The tick an item arrived on its square: one clear per fall instead of one per tick.
    std::array<std::int16_t, kMaxSquares> arrivedOn{};
    for (int tick = 1; tick <= kMaxTicks; ++tick) {
        bool moved = false;
        auto arrived = [&](Cell c) { return arrivedOn[static_cast<std::size_t>(c)] == tick; };
        auto arrive = [&](Cell c) {
            arrivedOn[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(tick);
        };
        for (int i = 0; i < fallingCount; ++i) {
            const Cell c = falling[static_cast<std::size_t>(i)];
            const Cell d = board.Downstream(c);
            // Most squares sit on a full one: test that first.
            if (board.ItemAt(d).present || !board.ItemAt(c).present || arrived(c))
                continue;
            board.ItemAt(d) = board.ItemAt(c);
            board.ItemAt(c) = Item{};
            arrive(d);
            moved = true;
            if (report)
                report->Add({StepEventKind::Moved, c, d, board.ItemAt(d), 0, tick});
        }
        for (int g = 0; g < generatorCount; ++g) {
            const Cell c = generators[static_cast<std::size_t>(g)];
            if (board.ItemAt(c).present)
                continue;
            board.ItemAt(c) = NewItem(field, c);
            arrive(c);
            moved = true;
            if (report)
                report->Add({StepEventKind::Generated, kNoCell, c, board.ItemAt(c), 0, tick});
        }
        if (!moved) {
            // Nothing can fall straight any more: an empty square is filled from beside its upstream square.
            for (int i = 0; i < holdingCount; ++i) {
                const Cell s = holding[static_cast<std::size_t>(i)];
                if (board.ItemAt(s).present || arrived(s))
                    continue;
                const auto d = static_cast<int>(board.SquareAt(s).direction);
                const int ur = RowOf(s) - kDr[d], uc = ColOf(s) - kDc[d];
                const int pr = kDc[d], pc = kDr[d]; // perpendicular
                for (int side : {-1, 1}) {
                    const int r = ur + side * pr, c = uc + side * pc;
                    if (!board.Inside(r, c))
                        continue;
                    const Cell p = CellOf(r, c);
                    if (!board.SquareAt(p).HoldsItems() || !board.ItemAt(p).present || arrived(p))
                        continue;
                    board.ItemAt(s) = board.ItemAt(p);
                    board.ItemAt(p) = Item{};
                    arrive(s);
                    moved = true;
                    if (report)
                        report->Add({StepEventKind::Moved, p, s, board.ItemAt(s), 0, tick});
                    break;
                }
            }
        }
        if (!moved) {
            bool out = false;
            for (int i = 0; i < exitCount; ++i) {
                const Cell c = exits[static_cast<std::size_t>(i)];
                Item& it = board.ItemAt(c);
                if (!it.present || it.currentType != ItemsTypes::INGREDIENT)
                    continue;
                if (report)
                    report->Add({StepEventKind::IngredientOut, c, c, it, Scores::ingredientOut, tick});
                it = Item{};
                ++field.tally.ingredientsOut;
                field.tally.score += Scores::ingredientOut;
                out = true;
            }
            if (!out)
                break;
            moved = true;
        }
        any = any || moved;
    }
    return any;
}

void FillEmpty(Field& field, StepReport* report) {
    Board& board = field.board;
    for (int r = 0; r < board.Rows(); ++r)
        for (int c = 0; c < board.Cols(); ++c) {
            const Cell cell = CellOf(r, c);
            if (!board.SquareAt(cell).HoldsItems() || board.ItemAt(cell).present)
                continue;
            PlaceFreshColor(field, cell);
            if (report)
                report->Add({StepEventKind::Generated, kNoCell, cell, board.ItemAt(cell), 0, 0});
        }
}

} // namespace Kit::Rules
