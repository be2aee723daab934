// Drawn in passes over every square that is not a hole: a light rim, then a dark fill slightly smaller, so
// the union of the pieces makes one frame that follows the board's outline; then tiles, blocks and exits.
#include "kit/BoardBackground.h"

#include "engine/render/DrawHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "kit/CandyArt.h"
#include "kit/FieldBoard.h"

#include <algorithm>
#include <cmath>

namespace Kit::View {

namespace {

constexpr float kHitTime = 0.25f;
constexpr float kCrumbleTime = 0.3f;

float DirectionAngle(Direction d) {
    // Degrees clockwise on screen from pointing down.
    switch (d) {
    case Direction::Up:
        return 180;
    case Direction::Left:
        return 90;
    case Direction::Right:
        return -90;
    case Direction::Down:
        break;
    }
    return 0;
}

Engine::Vector2 DirectionStep(Direction d) {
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

} // namespace

void BoardBackground::BlockHit(Cell cell) {
    marks.push_back({cell, SquareTypes::BLOCK, 0, false, 0});
}

void BoardBackground::BlockDestroyed(Cell cell, SquareTypes type, int hits) {
    marks.push_back({cell, type, std::max(hits, 1), true, 0});
}

void BoardBackground::Update() {
    const float dt = Engine::Time::deltaTime();
    for (Mark& m : marks)
        m.age += dt;
    marks.erase(
        std::remove_if(marks.begin(), marks.end(),
                       [](const Mark& m) { return m.age >= (m.destroyed ? kCrumbleTime : kHitTime); }),
        marks.end());
}

void BoardBackground::DrawWorld(const Engine::WorldView& view) const {
    const Kit::Board* core = board ? board->CoreBoard() : nullptr;
    if (!core)
        return;
    const float w = board->squareWidth;
    const float cellPx = w * view.pixelsPerUnit;
    const Engine::Vector3 origin = transform().Position();
    auto& device = view.device;
    auto draw = [&](const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vector3 local, float size,
                    Engine::Rgba8 tint, float angle = 0) {
        const Engine::Vector2 c = view.ToDevice(origin + local);
        const float px = size * view.pixelsPerUnit;
        device.DrawTexture(sprite->Texture(device), {c.x - px / 2, c.y - px / 2, px, px}, tint, angle);
        ++view.stats.sprites;
    };
    const int rows = core->Rows(), cols = core->Cols();
    auto eachSquare = [&](auto&& fn) {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const Cell cell = CellOf(r, c);
                if (!core->SquareAt(cell).IsNone())
                    fn(cell, core->SquareAt(cell));
            }
    };
    const auto rim = CandyArt::FrameSprite(static_cast<int>(cellPx * 1.3f));
    const auto fill = CandyArt::FrameSprite(static_cast<int>(cellPx * 1.12f));
    eachSquare([&](Cell cell, const Kit::Square&) {
        draw(rim, board->CellLocal(cell), w * 1.3f, {190, 160, 235, 255});
    });
    eachSquare([&](Cell cell, const Kit::Square&) {
        draw(fill, board->CellLocal(cell), w * 1.12f, {34, 22, 58, 255});
    });
    const auto tile = CandyArt::TileSprite(static_cast<int>(cellPx * 0.96f));
    eachSquare([&](Cell cell, const Kit::Square&) {
        const bool light = (RowOf(cell) + ColOf(cell)) % 2 == 0;
        draw(tile, board->CellLocal(cell), w * 0.96f,
             light ? Engine::Rgba8{92, 78, 150, 255} : Engine::Rgba8{74, 62, 126, 255});
    });
    const float now = static_cast<float>(Engine::Time::time());
    eachSquare([&](Cell cell, const Kit::Square& sq) {
        const bool known = CandyArt::KnowsSquare(sq.type, sq.hits);
        if (known && !sq.IsSolid())
            return;
        Engine::Vector3 at = board->CellLocal(cell);
        float flash = 0;
        for (const Mark& m : marks)
            if (m.cell == cell && !m.destroyed) {
                const float k = 1 - m.age / kHitTime;
                at.x += std::sin(m.age * 90) * 0.06f * w * k;
                flash = std::max(flash, k);
            }
        const auto sprite = known ? CandyArt::SquareSprite(sq.type, sq.hits, static_cast<int>(cellPx))
                                  : CandyArt::PlaceholderSprite(static_cast<int>(cellPx));
        const auto v = static_cast<std::uint8_t>(255 - 60 * flash);
        draw(sprite, at, w, {255, 255, v, 255});
    });
    for (const Mark& m : marks) {
        if (!m.destroyed)
            continue;
        const float k = m.age / kCrumbleTime;
        const auto sprite = CandyArt::SquareSprite(m.type, m.hits, static_cast<int>(cellPx));
        draw(sprite, board->CellLocal(m.cell), w * (1 + 0.3f * k),
             {255, 255, 255, static_cast<std::uint8_t>(255 * (1 - k))});
    }
    const auto exit = CandyArt::ExitSprite(static_cast<int>(cellPx * 0.5f));
    eachSquare([&](Cell cell, const Kit::Square& sq) {
        if (!sq.exit)
            return;
        const Engine::Vector2 d = DirectionStep(sq.direction);
        const float bob = 0.05f * w * std::sin(now * 4);
        const Engine::Vector3 at = board->CellLocal(cell) + Engine::Vector3{d.x, d.y, 0} * (w * 0.62f + bob);
        draw(exit, at, w * 0.5f, {140, 255, 160, 255}, DirectionAngle(sq.direction));
    });
}

} // namespace Kit::View
