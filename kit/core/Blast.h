// The destroy pipeline of one step: marks, chain reactions of specials and hits on blocks.
#pragma once

#include "kit/core/Rules.h"

namespace Kit {

class Blast {
public:
    Blast(Field& field, StepReport* report) : f(field), report(report) {}

    // Marks the item at cell for destruction, or hits the solid square there.
    void HitCell(Cell cell);
    void HitBlock(Cell cell);
    void HitNeighbours(Cell cell);
    void Line(Cell cell, bool horizontal);
    void Area(Cell cell, int radius);
    void Diagonals(Cell cell);
    void Cross(Cell cell, int halfWidth); // rows and columns through cell, 2*halfWidth+1 wide
    void AllOfColor(int color);
    // The effect of a special of this type at cell (the item itself is already gone or armed).
    void Fire(Cell cell, ItemsTypes type, ItemsTypes carried = ItemsTypes::NONE);
    Cell MarmaladeTarget(Cell from);
    int RandomPresentColor();
    void Remove(Cell cell);
    // Queues every marked item, then destroys the queue with everything it sets off.
    bool Run();

private:
    void Push(Cell c) { queue[static_cast<std::size_t>(tail++)] = c; }
    int Multiplier() const { return f.tally.pass < 1 ? 1 : (f.tally.pass > 4 ? 4 : f.tally.pass); }

    Field& f;
    StepReport* report;
    std::array<Cell, 4 * kMaxSquares> queue; // only [head, tail) is read
    int head = 0, tail = 0;
    std::array<bool, kMaxSquares> blockHit{};
    Cell firing = kNoCell;
};

} // namespace Kit
