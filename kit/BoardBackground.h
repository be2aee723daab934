// Draws what lies under the items of one board: a frame that follows the board's shape round its holes, the
// checkered tiles, the blocks with their layers and the arrows under ingredient exits.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "kit/core/Board.h"

#include <vector>

namespace Kit::View {

class FieldBoard;

class BoardBackground : public Engine::Component, public Engine::IWorldDrawable {
public:
    FieldBoard* board = nullptr;

    // A block was hit (it shakes and flashes) or destroyed (it crumbles away): visual only, the core has
    // already changed the square.
    void BlockHit(Cell cell);
    void BlockDestroyed(Cell cell, SquareTypes type, int hits);
    // Blocks still shaking or crumbling.
    int Animating() const { return static_cast<int>(marks.size()); }

    void Update() override;
    Engine::WorldSorting Sorting() const override { return {"Board", 0}; }
    void DrawWorld(const Engine::WorldView& view) const override;

private:
    struct Mark {
        Cell cell;
        SquareTypes type;
        int hits;
        bool destroyed;
        float age;
    };
    std::vector<Mark> marks;
};

} // namespace Kit::View
