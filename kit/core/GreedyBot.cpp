// Immediate gain: points, and much more for what the targets still need.
#include "kit/core/GreedyBot.h"

#include "kit/core/CombineManager.h"

#include <algorithm>

namespace Kit {

namespace {

// Empty squares below each ingredient after a destroy step: how far the ingredients will drop.
int IngredientDrop(const Board& b) {
    int drop = 0;
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c) {
            const Cell cell = CellOf(r, c);
            if (!b.ItemAt(cell).present || b.ItemAt(cell).currentType != ItemsTypes::INGREDIENT)
                continue;
            // The walk follows each square's own fall direction and stops at the first item, solid
            // square or board edge. An ingredient with two empty squares and then an item ahead of
            // it adds 2; one resting on another item adds 0.
            for (Cell at = b.Downstream(cell);
                 at != kNoCell && b.SquareAt(at).HoldsItems() && !b.ItemAt(at).present; at = b.Downstream(at))
                ++drop;
        }
    return drop;
}

// Plain items, ingredients and time bombs score 0. The values share a scale with the targets: a
// new package weighs as much as five items still needed by a COLLECT goal.
Gain SpecialValue(ItemsTypes t) {
    switch (t) {
    case ItemsTypes::MULTICOLOR:
        return 8 * kGainUnit;
    case ItemsTypes::PACKAGE:
        return 5 * kGainUnit;
    case ItemsTypes::VERTICAL_STRIPED:
    case ItemsTypes::HORIZONTAL_STRIPED:
        return 4 * kGainUnit;
    case ItemsTypes::MARMALADE:
    case ItemsTypes::SPIRAL:
        return 3 * kGainUnit;
    default:
        return 0;
    }
}

} // namespace

Gain GreedyBot::EvaluateSwap(const Game& game, Move move, Field& scratch) {
    if (!Rules::IsValidSwap(game.field.board, move.a, move.b))
        return -1;
    return EvaluateValidSwap(game, move, scratch);
}

Gain GreedyBot::EvaluateValidSwap(const Game& game, Move move, Field& scratch) {
    // The swap is played on this copy, so the game itself stays as it was.
    scratch = game.field;
    // The tally already holds the game's earlier counts, so gains are taken as differences from
    // this snapshot.
    const TurnTally before = scratch.tally;
    scratch.tally.pass = 1;
    Rules::ApplyAllowedSwap(scratch, move.a, move.b, nullptr);
    // The anchors of new specials are known before the destroy step turns them.
    Gain specials = 0;
    for (Cell c : scratch.board.FallOrder()) {
        const Item& it = scratch.board.ItemAt(c);
        if (it.present && it.nextType != ItemsTypes::NONE)
            specials += SpecialValue(it.nextType);
    }
    Rules::DestroyMarked(scratch, nullptr);
    const TurnTally& after = scratch.tally;
    const Gain points = after.score - before.score;
    // One point is worth 10,000, so 300 points give 3,000,000, or three units.
    Gain gain = points * (kGainUnit / 100) + specials;
    bool ingredients = false;
    for (const TargetGoal& g : game.GetField().targets) {
        switch (g.type) {
        case TargetKind::COLLECT: {
            const int need = game.Remaining(g);
            // Items beyond the goal's need earn nothing here: with 2 still needed and 5 destroyed,
            // the gain is 2 units.
            const int got = after.destroyedByColor[static_cast<std::size_t>(g.color)] -
                            before.destroyedByColor[static_cast<std::size_t>(g.color)];
            gain += kGainUnit * std::min(need, got);
            break;
        }
        case TargetKind::BLOCKS:
            // Two more hits and one more destroyed block give 3,000,000 + 1,000,000.
            gain += kGainUnit * 3 / 2 * (after.blockHits - before.blockHits) +
                    kGainUnit * (after.blocksDestroyed - before.blocksDestroyed);
            break;
        case TargetKind::INGREDIENTS:
            ingredients = true;
            break;
        case TargetKind::SCORE:
            // This comes on top of the general points term, so under a SCORE goal a point counts
            // 30,000 in total.
            gain += points * (kGainUnit / 50);
            break;
        }
    }
    // Measured after the destroy step and before any fall, while the gaps are still open; a total
    // drop of 3 adds 4,500,000.
    if (ingredients)
        gain += kGainUnit * 3 / 2 * IngredientDrop(scratch.board);
    gain += 6 * kGainUnit * (after.timeBombsDestroyed - before.timeBombsDestroyed);
    if (after.thrivingBlockDestroyed)
        gain += 2 * kGainUnit;
    return gain;
}

int GreedyBot::RankMoves(const Game& game, MoveList& out) {
    const Board& b = game.field.board;
    Field scratch;
    ColorKeys keys;
    // One set of keys serves the whole scan because the evaluations change only the scratch field.
    CombineManager::Keys(b, keys);
    int n = 0;
    for (int r = 0; r < b.Rows(); ++r)
        for (int c = 0; c < b.Cols(); ++c) {
            const Cell a = CellOf(r, c);
            // Looking only right and down visits each neighbouring pair once, which is what
            // MoveList is sized for.
            const Cell nb[2] = {c + 1 < b.Cols() ? CellOf(r, c + 1) : kNoCell,
                                r + 1 < b.Rows() ? CellOf(r + 1, c) : kNoCell};
            for (Cell other : nb) {
                if (other == kNoCell)
                    continue;
                if (!Rules::IsValidSwap(b, keys, a, other))
                    continue;
                // Every term of a gain is a multiple of 10,000, so a jitter below 1,000 can
                // reorder only equal gains.
                const Gain gain = EvaluateValidSwap(game, {a, other}, scratch);
                // A small deterministic jitter breaks ties differently in every game.
                out[static_cast<std::size_t>(n++)] = {{a, other}, gain + rng.NextInt(1000)};
            }
        }
    // Only the first n entries were filled; the rest of the array must stay out of the sort.
    std::sort(out.begin(), out.begin() + n,
              [](const ScoredMove& x, const ScoredMove& y) { return x.gain > y.gain; });
    return n;
}

std::optional<Move> GreedyBot::ChooseMove(const Game& game) {
    MoveList moves;
    const int n = RankMoves(game, moves);
    // With no valid swap, the first entry is just a default and must not be returned.
    if (n == 0)
        return std::nullopt;
    return moves[0].move;
}

} // namespace Kit
