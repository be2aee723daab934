// One board of a level on screen: builds square and item views and animates the core's turn steps on them.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "kit/Curve.h"
#include "kit/ReportEffects.h"
#include "kit/core/Board.h"
#include "kit/core/BoardLayout.h"
#include "kit/core/StepReport.h"

#include <array>
#include <vector>

namespace Kit {
class Game;
struct Field;
struct FieldData;
} // namespace Kit

namespace Kit::View {

class BoardBackground;
class BoardEffects;
class Item;
class Square;
enum class ItemMotion;

class FieldBoard : public Engine::Component {
public:
    // The board description and the game it belongs to; set before CreateField.
    const FieldData* fieldData = nullptr;
    Kit::Game* game = nullptr;
    int subLevelIndex = 0;
    // maxRows x maxCols entries, row-major, filled by CreateField.
    std::vector<Square*> squares;
    float squareWidth = Kit::BoardLayout::kDefaultSquareWidth;
    // Added to a falling item's share of its way at each share of its time (0..1): flat zero falls at an even
    // speed. Only the look changes; a fall takes its distance over the fall speed whatever the curve.
    Curve fallingCurve = Curve::Linear(0, 0, 1, 0);

    void CreateField();
    // The centre of the board in world space.
    Engine::Vector3 GetPosition() const;
    Square* GetSquare(int col, int row, bool safe = false) const;
    std::vector<Item*> GetItems() const;
    std::vector<Item*> GetRandomItems(int count) const;
    // Squares that hold items but have none now.
    std::vector<Square*> GetEmptySquares() const;
    bool DestroyingItemsExist() const;
    bool FallingItemsExist() const;
    bool CollectingItemsExist() const;
    // Bonus items still on the board.
    std::vector<Item*> GetAllExtaItems() const;
    // The items of each combination on the board (the kit's combination finder), one list per combination.
    std::vector<std::vector<Item*>> GetCombinedItems(bool enableMarmalade) const;
    // New colours for the plain items: no ready combination, at least one move.
    void RegenItems(bool animate);

    // The game plays on this board now (boards of later sub-levels wait with their squares only).
    bool IsCurrent() const;
    const Kit::Board* CoreBoard() const;
    Kit::Field* CoreField() const;

    // The animated steps of a turn; each returns whether the core changed anything.
    bool TrySwipe(Item* item, Engine::Vector2 direction);
    bool DestroyMarkedStep();
    bool FallStep();
    // Lays the views over the core board again (after a sub-level change or a direct edit of the core).
    void SyncFromCore();
    void PlayReport(const Kit::StepReport& report);
    void GenColor(Item* item);
    // Where the squares lie on this board: the core's layout with this board's square width.
    Kit::BoardLayout Layout() const;
    Engine::Vector3 CellLocal(Cell cell) const;
    // The item view on a square, or nullptr.
    Item* ViewAt(Cell cell) const;
    BoardEffects* Effects() const { return effects; }
    BoardBackground* Background() const { return background; }

private:
    Engine::Routine SwapBack(Item* first, Item* second);
    bool SwapMoving() const;
    Engine::Routine AfterSwap();
    Engine::Routine ReportReady();
    Item* MakeItem(Cell cell, const Kit::Item& core, Engine::Vector3 localStart);
    void DropView(Cell cell, bool collect);
    void Place(Item* item, Cell cell, ItemMotion motion);

    std::array<Item*, kMaxSquares> views{};
    std::vector<Engine::Ref<Item>> leaving;
    // The pair of a refused swap while it moves there and back.
    Engine::Ref<Item> swapA, swapB;
    Kit::StepReport report;
    BoardBackground* background = nullptr;
    BoardEffects* effects = nullptr;
    ReportEffects reportEffects;
};

} // namespace Kit::View
