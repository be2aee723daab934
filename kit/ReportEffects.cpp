// Effects follow the core's events and never change them: the board has already been resolved when they
// start, so they only show what happened, where and in what order.
#include "kit/ReportEffects.h"

#include "kit/BoardBackground.h"
#include "kit/BoardEffects.h"
#include "kit/CandyArt.h"
#include "kit/FieldBoard.h"
#include "kit/Item.h"
#include "kit/Square.h"
#include "kit/StripesEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kit::View {

namespace {

// Walks a step report once in event order and starts the matching effect for each event, then adds
// the score pop-ups and, for the bonus before a win, the trails and confetti. A Swapped event
// records the two cells, types and colours in members; Special compares a later firing with them
// and hands a swapped pair to Pair. The order of events matters: Special looks back in the report
// for the fired item's colour and, for a colour bomb, ahead for its targets.
Engine::Color Lighter(Engine::Color c, float k) {
    return Engine::Color::Lerp(c, Engine::Color::White(), k);
}

// These two types have fixed effect colours; the colour index is used for the rest.
Engine::Color ItemColor(const Kit::Item& it) {
    if (it.currentType == ItemsTypes::MULTICOLOR)
        return {1, 0.85f, 0.4f, 1};
    if (it.currentType == ItemsTypes::INGREDIENT)
        return {0.9f, 0.6f, 0.3f, 1};
    return CandyArt::CandyColor(it.color);
}

Engine::Vector3 Step(Direction d) {
    switch (d) {
    case Direction::Up:
        return {0, 1, 0};
    case Direction::Left:
        return {-1, 0, 0};
    case Direction::Right:
        return {1, 0, 0};
    case Direction::Down:
        break;
    }
    // Down shares this return with any value outside the enum, so the function always gives a unit
    // step.
    return {0, -1, 0};
}

} // namespace

// Recognises the bonus by its shape: the first event converts an item to a striped one, and at
// least one item is destroyed in the same report. The empty test must come first, since front
// needs an element.
bool ReportEffects::IsPreWinBonus(const Kit::StepReport& report) {
    if (report.events.empty() || report.events.front().kind != StepEventKind::Converted ||
        !IsStriped(report.events.front().item.currentType))
        return false;
    return std::any_of(report.events.begin(), report.events.end(),
                       [](const StepEvent& e) { return e.kind == StepEventKind::Destroyed; });
}

void ReportEffects::Play(const Kit::StepReport& report, FieldBoard& board) {
    BoardEffects* fx = board.Effects();
    const Kit::Board* core = board.CoreBoard();
    if (!fx || !core)
        return;
    const float w = board.squareWidth;
    // Cleared for each report, so a swap from an earlier step cannot be matched by a firing in
    // this one.
    pairFrom = pairTo = kNoCell;
    for (std::size_t i = 0; i < report.events.size(); ++i) {
        const StepEvent& e = report.events[i];
        // Events without a cell get the origin here; their cases must not rely on it, as
        // Reshuffled works out its own centre.
        const Engine::Vector3 at = e.from != kNoCell ? board.CellLocal(e.from) : Engine::Vector3{};
        switch (e.kind) {
        case StepEventKind::Swapped: {
            // The dragged item is the view at e.from. Types and colours are copied now because
            // Special needs them at a later event; a missing view leaves NONE and -1.
            const Item* a = board.ViewAt(e.from);
            const Item* b = board.ViewAt(e.to);
            pairFrom = e.from;
            pairTo = e.to;
            draggedType = a ? a->currentType : ItemsTypes::NONE;
            draggedColor = a ? a->color : -1;
            otherType = b ? b->currentType : ItemsTypes::NONE;
            otherColor = b ? b->color : -1;
            break;
        }
        case StepEventKind::Destroyed: {
            const Engine::Color c = ItemColor(e.item);
            fx->Pop(at, c, w);
            if (e.item.currentType == ItemsTypes::TimeBomb)
                fx->Flash(at, 2.2f * w, {1, 0.4f, 0.2f, 0.9f}, 0.35f);
            break;
        }
        case StepEventKind::Created:
            fx->Flash(at, 1.4f * w, {1, 1, 0.85f, 0.9f}, 0.3f);
            fx->Ring(at, 0.8f * w, {1, 0.9f, 0.5f, 0.9f}, 0.3f);
            fx->Sparkle(at, {1, 0.95f, 0.6f, 1}, 6, 1);
            if (Item* v = board.ViewAt(e.from))
                v->Punch();
            break;
        case StepEventKind::Converted:
            fx->Flash(at, 1.2f * w, Lighter(ItemColor(e.item), 0.5f), 0.25f);
            fx->Sparkle(at, {1, 1, 1, 1}, 3, 0.8f);
            if (Item* v = board.ViewAt(e.from))
                v->Punch();
            break;
        case StepEventKind::SpecialFired:
            Special(report, i, board);
            break;
        case StepEventKind::BlockHit:
            if (BoardBackground* bg = board.Background())
                bg->BlockHit(e.from);
            fx->Sparkle(at, {0.95f, 0.8f, 0.55f, 1}, 6, 1.2f);
            break;
        case StepEventKind::BlockDestroyed: {
            const Square* sq = board.GetSquare(ColOf(e.from), RowOf(e.from), true);
            // The view's shownType still tells what stood here, which picks green or brown chips;
            // without a square view it counts as a plain block.
            const SquareTypes was = sq ? sq->shownType : SquareTypes::BLOCK;
            if (BoardBackground* bg = board.Background())
                bg->BlockDestroyed(e.from, was, 1);
            const Engine::Color chips = was == SquareTypes::THRIVING ? Engine::Color{0.4f, 0.8f, 0.35f, 1}
                                                                     : Engine::Color{0.8f, 0.55f, 0.3f, 1};
            fx->Pop(at, chips, 1.3f * w);
            fx->Sparkle(at, chips, 6, 1.5f);
            break;
        }
        case StepEventKind::IngredientOut: {
            const Kit::Square& sq = core->SquareAt(e.from);
            // The ingredient flies on 1.6 squares in its own square's direction, so it leaves the
            // right way on boards that do not fall down.
            fx->Fly(at, at + Step(sq.direction) * (1.6f * w),
                    CandyArt::ItemSprite(ItemsTypes::INGREDIENT, e.item.color, 64), 0.9f * w, 0.45f,
                    {1, 0.9f, 0.5f, 1});
            fx->Sparkle(at, {1, 0.95f, 0.5f, 1}, 10, 1.5f);
            break;
        }
        case StepEventKind::ThrivingSpread: {
            const Engine::Vector3 to = board.CellLocal(e.to);
            fx->Flash(to, 1.6f * w, {0.4f, 0.9f, 0.35f, 0.85f}, 0.4f);
            fx->Sparkle(to, {0.5f, 0.9f, 0.4f, 1}, 6, 1);
            break;
        }
        case StepEventKind::BombTick:
            if (Item* v = board.ViewAt(e.from))
                v->Punch();
            // The punch shows every tick; the red ring is added only for the last three counts.
            if (e.item.timer <= 3)
                fx->Ring(at, 0.8f * w, {1, 0.2f, 0.1f, 0.9f}, 0.4f);
            break;
        case StepEventKind::BoostFired: {
            const bool area = e.boost == BoostType::ExplodeArea;
            // An area boost reaches 1.5 squares, giving a flash of 3.9 squares and rings of 1.8
            // and 2.7; the others use 0.7 squares.
            const float reach = area ? 1.5f * w : 0.7f * w;
            fx->Flash(at, 2.6f * reach, {1, 0.75f, 0.3f, 1}, 0.45f);
            fx->Ring(at, reach * 1.2f, {1, 0.6f, 0.2f, 1}, 0.4f);
            fx->Ring(at, reach * 1.8f, {1, 0.9f, 0.6f, 0.8f}, 0.5f, 0.08f);
            fx->Sparkle(at, {1, 0.8f, 0.4f, 1}, area ? 24 : 10, area ? 3 : 1.5f);
            break;
        }
        case StepEventKind::Reshuffled:
            fx->Ring(board.GetPosition() - board.transform().Position(),
                     static_cast<float>(std::max(core->Rows(), core->Cols())) * w * 0.6f, {1, 1, 1, 0.8f},
                     0.5f);
            break;
        default:
            break;
        }
    }
    // Run after the loop because neighbouring items are summed over the whole report.
    Scores(report, board);
    if (IsPreWinBonus(report))
        PreWin(report, board);
}

void ReportEffects::Special(const Kit::StepReport& report, std::size_t index, FieldBoard& board) {
    const StepEvent& e = report.events[index];
    BoardEffects* fx = board.Effects();
    const Kit::Board* core = board.CoreBoard();
    const float w = board.squareWidth;
    const Engine::Vector3 at = board.CellLocal(e.from);
    // A pair's firing names the swap's cells in reverse: after a swap from 12 to 13 the dragged
    // item stands on 13, so the event has from 13 and to 12.
    if (e.from == pairTo && e.to == pairFrom && e.from != e.to) {
        Pair(e, board);
        // Cleared after the first match, so later firings on these cells in the same report are
        // drawn as single specials.
        pairFrom = pairTo = kNoCell;
        // A colour bomb with a plain candy or another special strikes its colour's items like one fired
        // alone.
        if ((draggedType == ItemsTypes::MULTICOLOR) == (otherType == ItemsTypes::MULTICOLOR))
            return;
    }
    // The colour of the special that fired: the item destroyed there just before.
    Engine::Color color{1, 1, 1, 1};
    // Searches backwards for the nearest destruction on this cell, since the firing event's own
    // item is not used for the colour. The decrement inside the test keeps the unsigned index from
    // wrapping: index 3 visits 2, 1, 0, and index 0 visits nothing and leaves white.
    for (std::size_t k = index; k-- > 0;)
        if (report.events[k].kind == StepEventKind::Destroyed && report.events[k].from == e.from) {
            color = ItemColor(report.events[k].item);
            break;
        }
    // The longer side of the board, so one length serves both rows and columns.
    const float span = static_cast<float>(std::max(core->Rows(), core->Cols())) * w;
    switch (e.item.currentType) {
    case ItemsTypes::HORIZONTAL_STRIPED:
    case ItemsTypes::VERTICAL_STRIPED:
        StripesEffect::Show(board.sceneObject(), at, e.item.currentType == ItemsTypes::HORIZONTAL_STRIPED,
                            span, 0.8f * w, Lighter(color, 0.3f));
        break;
    case ItemsTypes::PACKAGE:
        fx->Flash(at, 2.6f * w, {1, 1, 0.9f, 1}, 0.3f);
        fx->Ring(at, 1.6f * w, Lighter(color, 0.3f), 0.35f);
        fx->Sparkle(at, Lighter(color, 0.5f), 10, 2.5f);
        break;
    case ItemsTypes::SPIRAL:
        // Two crossed diagonals; a square's diagonal is about 1.42 times its side, hence the
        // longer span.
        StripesEffect::ShowAt(board.sceneObject(), at, 45, span * 1.42f, 0.6f * w, Lighter(color, 0.3f));
        StripesEffect::ShowAt(board.sceneObject(), at, -45, span * 1.42f, 0.6f * w, Lighter(color, 0.3f));
        break;
    case ItemsTypes::MULTICOLOR: {
        // Rays to every item the bomb takes: those destroyed after it in this step, or, when the bomb was
        // swapped, those it marked for the next one.
        int rays = 0;
        // The counter is shared with the board scan below, so one bomb draws at most 40 rays in
        // all. Each starts 0.01 after the one before, the last at 0.39.
        for (std::size_t k = index + 1; k < report.events.size() && rays < 40; ++k)
            if (report.events[k].kind == StepEventKind::Destroyed && report.events[k].from != e.from) {
                fx->Ray(at, board.CellLocal(report.events[k].from),
                        Lighter(ItemColor(report.events[k].item), 0.3f), 0.01f * static_cast<float>(rays));
                ++rays;
            }
        for (int r = 0; r < core->Rows() && rays < 40; ++r)
            for (int c = 0; c < core->Cols() && rays < 40; ++c) {
                // The core already holds the state after the step, so destroyNext here means items
                // waiting for the next one. The bomb's own cell is skipped, as a ray to itself
                // would have no length.
                const Kit::Item& it = core->ItemAt(CellOf(r, c));
                if (it.present && it.destroyNext && CellOf(r, c) != e.from) {
                    fx->Ray(at, board.CellLocal(CellOf(r, c)), Lighter(ItemColor(it), 0.3f),
                            0.01f * static_cast<float>(rays));
                    ++rays;
                }
            }
        fx->Flash(at, 2.0f * w, {1, 1, 1, 1}, 0.35f);
        // Three rings of 1, 1.6 and 2.2 squares, starting at 0, 0.06 and 0.12, in colours 0, 2 and
        // 4.
        for (int k = 0; k < 3; ++k)
            fx->Ring(at, (1.0f + 0.6f * static_cast<float>(k)) * w, CandyArt::CandyColor(k * 2), 0.4f,
                     0.06f * static_cast<float>(k));
        break;
    }
    case ItemsTypes::MARMALADE:
        // Flies only when the event names another cell as target. A negative colour is raised to 0
        // before the sprite is asked for.
        if (e.to != kNoCell && e.to != e.from)
            fx->Fly(
                at, board.CellLocal(e.to),
                CandyArt::ItemSprite(ItemsTypes::MARMALADE, std::max(0, static_cast<int>(e.item.color)), 64),
                0.9f * w, 0.4f, Lighter(color, 0.4f));
        break;
    default:
        break;
    }
}

// Draws the combined effect of two swapped items at the cell the dragged one moved to. The tests
// treat both items alike, so it does not matter which was dragged. The first matching branch wins,
// and pairs without a branch get just the opening flash.
void ReportEffects::Pair(const Kit::StepEvent& e, FieldBoard& board) {
    BoardEffects* fx = board.Effects();
    const Kit::Board* core = board.CoreBoard();
    const float w = board.squareWidth;
    const Engine::Vector3 at = board.CellLocal(e.from);
    const ItemsTypes a = draggedType, b = otherType;
    auto has = [&](ItemsTypes t) { return a == t || b == t; };
    const float span = static_cast<float>(std::max(core->Rows(), core->Cols())) * w;
    // The higher colour index is used, so a -1 left by a missing view gives way to the other
    // item's colour.
    const Engine::Color color = Lighter(CandyArt::CandyColor(std::max(draggedColor, otherColor)), 0.3f);
    fx->Flash(at, 2.4f * w, {1, 1, 1, 1}, 0.3f);
    if (a == ItemsTypes::MULTICOLOR && b == ItemsTypes::MULTICOLOR) {
        // Two colour bombs clear the board: a wave from the pair over every square.
        const Engine::Vector3 centre = board.GetPosition() - board.transform().Position();
        for (int k = 0; k < 4; ++k)
            fx->Ring(at, span * (0.4f + 0.3f * static_cast<float>(k)), CandyArt::CandyColor(k), 0.6f,
                     0.08f * static_cast<float>(k));
        for (int r = 0; r < core->Rows(); ++r)
            for (int c = 0; c < core->Cols(); ++c) {
                const Engine::Vector3 p = board.CellLocal(CellOf(r, c));
                // The delay grows with distance, which makes the flashes spread as a wave: on a
                // board 9 squares long, a square 4 away starts at 4 / 18, about 0.22.
                const float delay = (p - at).Magnitude() / (span * 2);
                // Squares on the same diagonal share a colour, and the six colours repeat along
                // the rows.
                fx->Flash(p, 1.5f * w, Lighter(CandyArt::CandyColor((r + c) % 6), 0.4f), 0.35f, delay);
            }
        fx->Flash(centre, span * 1.2f, {1, 1, 1, 0.7f}, 0.5f);
        return;
    }
    if (IsStriped(a) && IsStriped(b)) {
        StripesEffect::Show(board.sceneObject(), at, true, span, 0.9f * w, color);
        StripesEffect::Show(board.sceneObject(), at, false, span, 0.9f * w, color);
    } else if ((IsStriped(a) || IsStriped(b)) && has(ItemsTypes::PACKAGE)) {
        // Offsets -1, 0 and 1 give three rows and three columns, centred on the pair's cell.
        for (int d = -1; d <= 1; ++d) {
            StripesEffect::Show(board.sceneObject(), at + Engine::Vector3{0, static_cast<float>(d) * w, 0},
                                true, span, 1.0f * w, color);
            StripesEffect::Show(board.sceneObject(), at + Engine::Vector3{static_cast<float>(d) * w, 0, 0},
                                false, span, 1.0f * w, color);
        }
        fx->Flash(at, 3.5f * w, {1, 1, 0.9f, 1}, 0.4f);
    } else if (a == ItemsTypes::PACKAGE && b == ItemsTypes::PACKAGE) {
        fx->Flash(at, 5.5f * w, {1, 1, 0.9f, 1}, 0.45f);
        fx->Ring(at, 2.6f * w, color, 0.45f);
        fx->Ring(at, 3.2f * w, {1, 1, 1, 0.8f}, 0.5f, 0.1f);
        fx->Sparkle(at, color, 24, 4);
    }
    // Colour bomb with a special: its colour's items turn into that special (their Converted events sparkle)
    // and go off; marmalade and spiral pairs report their own firings, drawn as single specials.
}

// Shows the points of the report. Scores of destroyed items are collected per cell and then merged
// into groups, while specials, blocks and ingredients get their own pop-up at once.
void ReportEffects::Scores(const Kit::StepReport& report, FieldBoard& board) {
    BoardEffects* fx = board.Effects();
    std::array<int, kMaxSquares> score{};
    std::array<std::int8_t, kMaxSquares> color{};
    for (const StepEvent& e : report.events) {
        // Both tests protect the code below: kNoCell is no index into the arrays, and a score of
        // zero marks a cell as empty or already counted.
        if (e.from == kNoCell || e.score <= 0)
            continue;
        if (e.kind == StepEventKind::Destroyed) {
            // Added, not assigned, so a cell that loses several items in one report keeps all
            // their points; the colour is that of the last one.
            score[static_cast<std::size_t>(e.from)] += e.score;
            color[static_cast<std::size_t>(e.from)] = e.item.color;
        } else if (e.kind == StepEventKind::SpecialFired || e.kind == StepEventKind::BlockHit ||
                   e.kind == StepEventKind::BlockDestroyed || e.kind == StepEventKind::IngredientOut) {
            fx->Score(board.CellLocal(e.from) + Engine::Vector3{0, 0.3f, 0}, e.score, {1, 0.95f, 0.5f, 1});
        }
    }
    // One pop-up per group of neighbouring destroyed items, at its middle, with the group's sum.
    std::array<Cell, kMaxSquares> stack{};
    // A flood fill from each cell that still has points. Three neighbours in a row worth 60 each,
    // at x 1, 2 and 3, become a single 180 at x 2.
    for (int start = 0; start < kMaxSquares; ++start) {
        if (score[static_cast<std::size_t>(start)] <= 0)
            continue;
        int top = 0, n = 0, sum = 0;
        float x = 0, y = 0;
        // Neighbours join whatever their colour; the pop-up takes the colour of the group's lowest
        // cell index.
        const int groupColor = color[static_cast<std::size_t>(start)];
        stack[static_cast<std::size_t>(top++)] = static_cast<Cell>(start);
        while (top > 0) {
            const Cell c = stack[static_cast<std::size_t>(--top)];
            auto& s = score[static_cast<std::size_t>(c)];
            // Two neighbours can push the same cell before it is taken, so a second visit finds
            // zero and is skipped.
            if (s <= 0)
                continue;
            sum += s;
            // Zeroing the score is the visited mark; without it the fill would return to this cell
            // and count it again.
            s = 0;
            const Engine::Vector3 p = board.CellLocal(c);
            x += p.x;
            y += p.y;
            ++n;
            const int r = RowOf(c), col = ColOf(c);
            // Only the four side neighbours connect, not diagonals. The column test matters
            // because a step past a row's end would otherwise give the index of a cell in another
            // row.
            for (const auto& [dr, dc] :
                 {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
                if (r + dr >= 0 && r + dr < kMaxSize && col + dc >= 0 && col + dc < kMaxSize &&
                    score[static_cast<std::size_t>(CellOf(r + dr, col + dc))] > 0)
                    stack[static_cast<std::size_t>(top++)] = CellOf(r + dr, col + dc);
        }
        // The start cell always has points, so n is at least 1 and the average is defined.
        fx->Score({x / static_cast<float>(n), y / static_cast<float>(n), 0}, sum,
                  Lighter(CandyArt::CandyColor(groupColor), 0.45f));
    }
}

void ReportEffects::PreWin(const Kit::StepReport& report, FieldBoard& board) {
    BoardEffects* fx = board.Effects();
    const Kit::Board* core = board.CoreBoard();
    const float w = board.squareWidth;
    const Engine::Vector3 centre = board.GetPosition() - board.transform().Position();
    const float halfHeight = static_cast<float>(core->Rows()) * w / 2;
    const float halfWidth = static_cast<float>(core->Cols()) * w / 2;
    // Trails from the moves counter above the board to each candy the moves left turn striped.
    const Engine::Vector3 from = centre + Engine::Vector3{0, halfHeight + 1.2f * w, 0};
    float delay = 0;
    // Only the leading run of Converted events gets trails; the loop stops at the first other
    // kind, so conversions later in the report are left out.
    for (const StepEvent& e : report.events) {
        if (e.kind != StepEventKind::Converted)
            break;
        fx->Fly(from, board.CellLocal(e.from), nullptr, 0.8f * w, 0.35f, {1, 0.85f, 0.3f, 1}, delay);
        // Trails leave one after another: five conversions start at 0, 0.12, 0.24, 0.36 and 0.48,
        // and the closing flash follows at 0.6.
        delay += 0.12f;
    }
    fx->Confetti(centre, halfWidth, halfHeight * 0.6f, 90);
    fx->Flash(centre, std::max(halfWidth, halfHeight) * 2.4f, {1, 0.95f, 0.7f, 0.6f}, 0.6f, delay);
}

} // namespace Kit::View
