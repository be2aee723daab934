// One square of a board on screen: its place, the item on it, its fall direction and the kind it shows.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "kit/core/Board.h"

namespace Kit::View {

class FieldBoard;
class Item;

// Unit vector of a fall direction in world space.
inline Engine::Vector2 DirectionVector(Direction d) {
    switch (d) {
    case Direction::Up:
        return {0, 1};
    case Direction::Left:
        return {-1, 0};
    case Direction::Right:
        return {1, 0};
    case Direction::Down:
        break;
    }
    return {0, -1};
}

class Square : public Engine::Component {
public:
    int row = 0;
    int col = 0;
    Item* item = nullptr;
    FieldBoard* field = nullptr;
    // Unit vector of the fall direction in world space (down is (0, -1)).
    Engine::Vector2 direction{0, -1};
    int squaresGroup = 0;
    int orderInSequence = 0;

    Cell cell() const { return CellOf(row, col); }
    bool IsNone() const;
    // Boards have no layered squares; the square is its own sub-square.
    Square* GetSubSquare() { return this; }
    // Whether an item may leave this square (not a solid square).
    bool CanGoOut() const;
    // What the square shows, read from the core square after each step (the board's background draws it);
    // the effects of a step read the kind it had before.
    SquareTypes shownType = SquareTypes::NONE;
    int shownHits = 0;
    void Refresh(const Kit::Square& core);
};

} // namespace Kit::View
