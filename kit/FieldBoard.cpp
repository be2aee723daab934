// Board views follow the core: every step's report is played on the views, then the views are laid over the
// core board again so that a missed event can never leave a wrong candy on screen.
#include "kit/FieldBoard.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "kit/BoardBackground.h"
#include "kit/BoardEffects.h"
#include "kit/Item.h"
#include "kit/LevelController.h"
#include "kit/Square.h"
#include "kit/core/BoardLayout.h"
#include "kit/core/CombineManager.h"
#include "kit/core/Game.h"
#include "kit/core/Rules.h"

#include <algorithm>
#include <string>

namespace Kit::View {

// Builds the square and item views of one board and animates on them what the core game reports. A
// turn step clears the shared report, lets the core change its own state and fill the report, then
// has PlayReport move, make or drop views event by event and finish with SyncFromCore. The views
// array, indexed by cell, says which item stands where; an item on its way out moves to the
// leaving list, so its square is free while it still vanishes. Swipes start in TrySwipe, whose
// routines wait for motion to end before handing control back to the level controller.
bool FieldBoard::IsCurrent() const {
    return game && game->currentSublevelIndex == subLevelIndex;
}

// The live board while the game plays here, otherwise the board in the level description. It is
// null only when this is not the current board and there is no description, so a waiting board can
// still draw its squares.
const Kit::Board* FieldBoard::CoreBoard() const {
    if (IsCurrent())
        return &game->field.board;
    return fieldData ? &fieldData->board : nullptr;
}

// Null for a waiting board: its description is const, so only the live field may be edited.
Kit::Field* FieldBoard::CoreField() const {
    return IsCurrent() ? &game->field : nullptr;
}

Kit::BoardLayout FieldBoard::Layout() const {
    return {.squareWidth = squareWidth};
}

Engine::Vector3 FieldBoard::CellLocal(Cell cell) const {
    const WorldPoint p = Layout().CellLocal(cell);
    return {p.x, p.y, 0};
}

void FieldBoard::CreateField() {
    if (!fieldData) {
        Engine::Log::Error("FieldBoard: CreateField without a board description");
        return;
    }
    const int rows = fieldData->maxRows;
    const int cols = fieldData->maxCols;
    // A repeated call keeps the background and effects that the first one added.
    if (!background) {
        background = sceneObject()->AddComponent<BoardBackground>();
        background->board = this;
        effects = sceneObject()->AddComponent<BoardEffects>();
    }
    squares.assign(static_cast<std::size_t>(rows * cols), nullptr);
    // This cannot be null here, since fieldData was checked above and CoreBoard falls back to it.
    const Kit::Board* core = CoreBoard();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Cell cell = CellOf(r, c);
            auto* o =
                Engine::CreateObject("Square " + std::to_string(r) + " " + std::to_string(c), sceneObject());
            o->transform.localPosition = CellLocal(cell);
            auto* sq = o->AddComponent<Square>();
            sq->row = r;
            sq->col = c;
            sq->field = this;
            const Kit::Square& cs = core->SquareAt(cell);
            sq->direction = DirectionVector(cs.direction);
            sq->squaresGroup = cs.squaresGroup;
            sq->orderInSequence = cs.orderInSequence;
            // The sequence and direction fields are set once here, while Refresh runs again for
            // each square on every sync.
            sq->Refresh(cs);
            squares[static_cast<std::size_t>(r * cols + c)] = sq;
        }
    // With every slot empty, the sync below finds each present item missing and makes its view
    // right on its square, without a fall.
    views.fill(nullptr);
    if (IsCurrent()) {
        SyncFromCore();
        // Only the first sub-level's board reports itself ready to the controller.
        if (subLevelIndex == 0)
            StartRoutine(ReportReady());
    }
}

// A cell out of range, negative ones included, gives nullptr. Code that indexes views directly has
// no such check and needs a valid cell.
Item* FieldBoard::ViewAt(Cell cell) const {
    return cell >= 0 && cell < kMaxSquares ? views[static_cast<std::size_t>(cell)] : nullptr;
}

// Waits a frame so that the controller hears of the board after CreateField has returned, and
// looks the controller up only then.
Engine::Routine FieldBoard::ReportReady() {
    co_await Engine::NextFrame{};
    if (auto* c = LevelController::Current())
        c->BoardReady(this);
}

Engine::Vector3 FieldBoard::GetPosition() const {
    const int rows = fieldData ? fieldData->maxRows : 0;
    const int cols = fieldData ? fieldData->maxCols : 0;
    const WorldPoint centre = Layout().CentreLocal(rows, cols);
    return transform().Position() + Engine::Vector3{centre.x, centre.y, 0};
}

// The column comes first in the arguments, but storage is row by row: with 9 columns, col 2 and
// row 3 give index 3 * 9 + 2 = 29. The size check also catches calls made before CreateField.
// Passing safe only silences the warning; the result is nullptr either way.
Square* FieldBoard::GetSquare(int col, int row, bool safe) const {
    const int rows = fieldData ? fieldData->maxRows : 0;
    const int cols = fieldData ? fieldData->maxCols : 0;
    if (row < 0 || col < 0 || row >= rows || col >= cols ||
        squares.size() != static_cast<std::size_t>(rows * cols)) {
        if (!safe)
            Engine::Log::Warning("FieldBoard: no square at col " + std::to_string(col) + " row " +
                                 std::to_string(row));
        return nullptr;
    }
    return squares[static_cast<std::size_t>(row * cols + col)];
}

std::vector<Item*> FieldBoard::GetItems() const {
    std::vector<Item*> out;
    for (Item* v : views)
        if (v)
            out.push_back(v);
    return out;
}

// Picks among plain items only, so bonus items are never returned. A count above the number of
// plain items, or a negative one, returns all of them in random order.
std::vector<Item*> FieldBoard::GetRandomItems(int count) const {
    std::vector<Item*> plain;
    for (Item* v : views)
        if (v && v->currentType == ItemsTypes::NONE)
            plain.push_back(v);
    // A Fisher-Yates shuffle: each pass swaps the last open place with one from 0 to i - 1. It
    // relies on Range leaving out its upper bound, or the first pass could index past the end.
    for (std::size_t i = plain.size(); i > 1; --i)
        std::swap(plain[i - 1],
                  plain[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(i)))]);
    if (count >= 0 && static_cast<std::size_t>(count) < plain.size())
        plain.resize(static_cast<std::size_t>(count));
    return plain;
}

// Emptiness is judged by the views, not by the core's items, so a square counts as empty as soon
// as DropView has cleared its slot, even while the old item still shrinks.
std::vector<Square*> FieldBoard::GetEmptySquares() const {
    std::vector<Square*> out;
    const Kit::Board* b = CoreBoard();
    for (Square* s : squares)
        if (s && b && b->SquareAt(s->cell()).HoldsItems() && !views[static_cast<std::size_t>(s->cell())])
            out.push_back(s);
    return out;
}

// Collected items are left out here and counted by CollectingItemsExist, so a caller can wait for
// the two separately. A reference that has gone empty counts for neither.
bool FieldBoard::DestroyingItemsExist() const {
    return std::any_of(leaving.begin(), leaving.end(),
                       [](const Engine::Ref<Item>& r) { return r && r->destroying && !r->collecting; });
}

bool FieldBoard::CollectingItemsExist() const {
    return std::any_of(leaving.begin(), leaving.end(),
                       [](const Engine::Ref<Item>& r) { return r && r->collecting; });
}

// Any motion counts, not just falls: AfterSwap relies on this to wait for a swap.
bool FieldBoard::FallingItemsExist() const {
    return std::any_of(views.begin(), views.end(), [](const Item* v) { return v && v->IsMoving(); });
}

std::vector<Item*> FieldBoard::GetAllExtaItems() const {
    std::vector<Item*> out;
    const Kit::Board* b = CoreBoard();
    if (!b)
        return out;
    std::array<Cell, kMaxSquares> cells{};
    // Only the first n entries of cells are filled; cells without a view are skipped.
    const int n = Rules::GetAllExtaItems(*b, cells);
    for (int i = 0; i < n; ++i)
        if (Item* v = views[static_cast<std::size_t>(cells[static_cast<std::size_t>(i)])])
            out.push_back(v);
    return out;
}

std::vector<std::vector<Item*>> FieldBoard::GetCombinedItems(bool enableMarmalade) const {
    std::vector<std::vector<Item*>> lists;
    const Kit::Board* b = CoreBoard();
    if (!b)
        return lists;
    for (const auto& cells : CombineManager::GetCombinedItems(*b, enableMarmalade)) {
        std::vector<Item*> items;
        for (Cell c : cells)
            if (Item* v = views[static_cast<std::size_t>(c)])
                items.push_back(v);
        if (!items.empty())
            lists.push_back(std::move(items));
    }
    return lists;
}

// Does nothing on a waiting board. The views change through the report, and the sync at its end
// corrects any that the events did not cover.
void FieldBoard::RegenItems(bool /*animate*/) {
    if (Kit::Field* f = CoreField()) {
        report.clear();
        Rules::Reshuffle(*f, &report);
        PlayReport(report);
    }
}

// Item must not be null. Bonus items are left alone, as is a cell where the core has no item.
void FieldBoard::GenColor(Item* item) {
    Kit::Field* f = CoreField();
    if (!f || !item->square)
        return;
    const Cell cell = item->square->cell();
    Kit::Item& core = f->board.ItemAt(cell);
    if (!core.present || core.currentType != ItemsTypes::NONE)
        return;
    // The cell is marked empty so that FillEmpty puts a new item there. No report is requested, so
    // the view has to be updated by hand below.
    core.present = false;
    Rules::FillEmpty(*f, nullptr);
    item->Show(f->board.ItemAt(cell));
}

// Returns true only if the core accepted the swap. The early exits come before the drag block is
// set, so a swipe off the board or onto a square without an item leaves input as it was.
bool FieldBoard::TrySwipe(Item* item, Engine::Vector2 direction) {
    LevelController* controller = LevelController::Current();
    if (!controller || !IsCurrent() || !item || !item->square || controller->DragBlocked() ||
        !controller->AcceptsTouches())
        return false;
    const Cell a = item->square->cell();
    const Cell other =
        Kit::BoardLayout::Neighbour(a, {static_cast<int>(direction.x), static_cast<int>(direction.y)});
    if (other == kNoCell || !game->field.board.Inside(RowOf(other), ColOf(other)))
        return false;
    Item* second = views[static_cast<std::size_t>(other)];
    if (!second)
        return false;
    // A swipe during the tutorial is the move it teaches: play goes on from here.
    if (controller->InTutorial())
        controller->TutorialEnded();
    // Blocked before anything moves, so that no second swipe starts meanwhile. After a refused
    // swap SwapBack lifts the block; after an accepted one AfterSwap passes control to the
    // controller's FindMatches.
    controller->SetDragBlocked(true);
    report.clear();
    if (game->ApplySwap(a, other, &report)) {
        PlayReport(report);
        StartRoutine(AfterSwap());
        return true;
    }
    // The core refused, so views and squares keep their entries and just the pictures travel there
    // and back.
    StartRoutine(SwapBack(item, second));
    return false;
}

Engine::Routine FieldBoard::AfterSwap() {
    co_await Engine::WaitWhile([this] { return FallingItemsExist(); });
    if (auto* c = LevelController::Current())
        c->FindMatches();
}

// An item destroyed on the way empties its reference and counts as still, so the waits in SwapBack
// cannot hang on it.
bool FieldBoard::SwapMoving() const {
    return (swapA && swapA->IsMoving()) || (swapB && swapB->IsMoving());
}

// Both items are kept in references because either may be destroyed during a wait; the raw
// pointers are not used after the first one.
Engine::Routine FieldBoard::SwapBack(Item* first, Item* second) {
    swapA = first;
    swapB = second;
    // Both places are read before either item moves, as they serve as targets for the way out and
    // for the way home.
    const Engine::Vector3 pa = first->transform().localPosition;
    const Engine::Vector3 pb = second->transform().localPosition;
    first->MoveTo(pb, ItemMotion::Swap);
    second->MoveTo(pa, ItemMotion::Swap);
    co_await Engine::WaitWhile([this] { return SwapMoving(); });
    if (swapA)
        swapA->MoveTo(pa, ItemMotion::Bounce);
    if (swapB)
        swapB->MoveTo(pb, ItemMotion::Bounce);
    co_await Engine::WaitWhile([this] { return SwapMoving(); });
    if (auto* c = LevelController::Current())
        c->SetDragBlocked(false);
}

bool FieldBoard::DestroyMarkedStep() {
    if (!IsCurrent())
        return false;
    report.clear();
    const bool any = game->DestroyMarked(&report);
    // Played even when nothing was destroyed, since PlayReport also syncs the views.
    PlayReport(report);
    return any;
}

bool FieldBoard::FallStep() {
    if (!IsCurrent())
        return false;
    report.clear();
    const bool any = game->Fall(&report);
    PlayReport(report);
    return any;
}

// The board is set before Show, which takes the item's size from the board's square width. Place
// then starts a fall from localStart, or no motion at all if that is already the cell's position.
Item* FieldBoard::MakeItem(Cell cell, const Kit::Item& core, Engine::Vector3 localStart) {
    auto* o = Engine::CreateObject("Item", sceneObject());
    o->transform.localPosition = localStart;
    auto* item = o->AddComponent<Item>();
    item->board = this;
    item->Show(core);
    Place(item, cell, ItemMotion::Fall);
    return item;
}

// Writes the new slot only. The caller must clear or refill the slot the item came from, or two
// cells would point to one view.
void FieldBoard::Place(Item* item, Cell cell, ItemMotion motion) {
    views[static_cast<std::size_t>(cell)] = item;
    if (Square* sq = GetSquare(ColOf(cell), RowOf(cell), true)) {
        item->square = sq;
        sq->item = item;
    }
    item->MoveTo(CellLocal(cell), motion);
}

// Frees the slot at once and leaves the item to play its own end. The collecting flag is set
// before DestroyItem so that the item is never seen leaving without it.
void FieldBoard::DropView(Cell cell, bool collect) {
    Item* v = views[static_cast<std::size_t>(cell)];
    if (!v)
        return;
    views[static_cast<std::size_t>(cell)] = nullptr;
    v->collecting = collect;
    v->DestroyItem();
    // References to items already gone are cleared here, which keeps the list from growing over a
    // long level.
    leaving.erase(
        std::remove_if(leaving.begin(), leaving.end(), [](const Engine::Ref<Item>& r) { return !r; }),
        leaving.end());
    leaving.emplace_back(v);
}

// Events are played in order, because a later one may start from a cell that an earlier one
// filled. The report is ignored on a waiting board, whose cells it does not describe.
void FieldBoard::PlayReport(const Kit::StepReport& steps) {
    if (!IsCurrent())
        return;
    // Effects first: they read the views and squares as they were before this step.
    reportEffects.Play(steps, *this);
    for (const StepEvent& e : steps.events) {
        switch (e.kind) {
        case StepEventKind::Swapped: {
            // Both views are read before either slot is written, as placing a overwrites the slot
            // that held b.
            Item* a = views[static_cast<std::size_t>(e.from)];
            Item* b = views[static_cast<std::size_t>(e.to)];
            if (a)
                Place(a, e.to, ItemMotion::Swap);
            else
                views[static_cast<std::size_t>(e.to)] = nullptr;
            if (b)
                Place(b, e.from, ItemMotion::Swap);
            else
                views[static_cast<std::size_t>(e.from)] = nullptr;
            break;
        }
        case StepEventKind::Destroyed:
            DropView(e.from, false);
            break;
        case StepEventKind::IngredientOut:
            DropView(e.from, true);
            break;
        case StepEventKind::Moved: {
            Item* v = views[static_cast<std::size_t>(e.from)];
            if (!v)
                break;
            views[static_cast<std::size_t>(e.from)] = nullptr;
            // A view still standing on the target would lose its slot and stay on screen, so it is
            // sent off first.
            if (views[static_cast<std::size_t>(e.to)])
                DropView(e.to, false);
            Place(v, e.to, ItemMotion::Fall);
            break;
        }
        case StepEventKind::Generated: {
            if (views[static_cast<std::size_t>(e.to)])
                DropView(e.to, false);
            const Kit::Square& sq = game->field.board.SquareAt(e.to);
            const Engine::Vector2 d = DirectionVector(sq.direction);
            // The new item starts one square back against the square's direction: with direction
            // (0, -1) and width 1, it begins 1 unit higher in y and falls in.
            MakeItem(e.to, e.item, CellLocal(e.to) - Engine::Vector3{d.x, d.y, 0} * squareWidth);
            break;
        }
        case StepEventKind::Created:
        case StepEventKind::Converted:
        case StepEventKind::BombTick:
            if (Item* v = views[static_cast<std::size_t>(e.from)])
                v->Show(e.item);
            break;
        case StepEventKind::ThrivingSpread:
            // Only the old view goes here; if the core has an item on that cell, the sync below
            // makes its view.
            DropView(e.to, false);
            break;
        default:
            break;
        }
    }
    SyncFromCore();
}

// Compares cell by cell and touches only what differs, so moving items keep their motion.
// Positions are not compared.
void FieldBoard::SyncFromCore() {
    const Kit::Board* b = CoreBoard();
    if (!b || !fieldData)
        return;
    for (int r = 0; r < fieldData->maxRows; ++r)
        for (int c = 0; c < fieldData->maxCols; ++c) {
            const Cell cell = CellOf(r, c);
            const Kit::Item& core = b->ItemAt(cell);
            Item* v = views[static_cast<std::size_t>(cell)];
            // On a board that is not current no item is shown, so a sync after a sub-level change
            // clears the items and leaves the squares.
            const bool shown = IsCurrent() && core.present;
            if (shown && !v) {
                MakeItem(cell, core, CellLocal(cell));
            } else if (!shown && v) {
                DropView(cell, false);
            } else if (v && (v->color != core.color || v->currentType != core.currentType ||
                             v->timer != core.timer)) {
                v->Show(core);
            }
            if (Square* sq = GetSquare(c, r, true))
                sq->Refresh(b->SquareAt(cell));
        }
}

} // namespace Kit::View
