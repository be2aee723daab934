// Draws what lies under the items of one board: a frame that follows the board's shape round its holes, the
// checkered tiles, the blocks with their layers and the arrows under ingredient exits.
#pragma once

#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "kit/core/Board.h"

#include <memory>
#include <vector>

namespace Engine {
class Sprite;
}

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

    // The frame and tiles of a board shape composed into one picture, cell pixels a square: they never change
    // while a board is played, so they cost one draw a frame. Kept per shape and size.
    static std::shared_ptr<Engine::Sprite> Composed(const Kit::Board& core, int cellPixels, int margin);

private:
    void DrawComposed(const Engine::WorldView& view, const Kit::Board& core, float cellPixels) const;

    struct Mark {
        Cell cell;
        SquareTypes type;
        int hits;
        bool destroyed;
        float age;
    };
    std::vector<Mark> marks;
    // The composed picture in use and its cell size; while the camera zooms the one in use is stretched, and
    // a new one is composed once the zoom has held still for a few frames.
    mutable std::shared_ptr<Engine::Sprite> composed;
    mutable int composedCell = 0;
    mutable float lastPixelsPerUnit = 0;
    mutable int steadyFrames = 0;
};

} // namespace Kit::View
