// The frame is composed in passes over every square that is not a hole: a light rim, then a dark fill
// slightly smaller, so the union of the pieces makes one frame that follows the board's outline; then the
// tiles. Blocks and exits, which change or move, are drawn over it each frame.
#include "kit/BoardBackground.h"

#include "engine/render/DrawHelpers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Transform.h"
#include "engine/time/Clock.h"
#include "kit/CandyArt.h"
#include "kit/FieldBoard.h"
#include "kit/Square.h"
#include "kit/SquarePainter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace Kit::View {

namespace {

// Seconds a hit shakes and a destroyed block crumbles; Update drops a mark once it reaches its
// time.
constexpr float kHitTime = 0.25f;
constexpr float kCrumbleTime = 0.3f;
// The frame's rim and fill and the two tile tints, shared by the composed picture and the filled inner
// squares so the two cannot be told apart.
constexpr Engine::Color kRim{0.75f, 0.63f, 0.92f, 1};
constexpr Engine::Color kFill{0.13f, 0.086f, 0.23f, 1};
constexpr Engine::Color kTileLight{0.36f, 0.31f, 0.59f, 1};
constexpr Engine::Color kTileDark{0.29f, 0.24f, 0.49f, 1};
// Sizes in cells. On a 100 pixel cell the rim reaches 15 pixels past the square and the fill 6,
// which leaves a band of 9 along the outline; the tile stops 3 pixels short of each side.
constexpr float kRimSize = 1.3f, kFillSize = 1.12f, kTileSize = 0.94f;

Engine::Color TileTint(int r, int c) {
    return (r + c) % 2 == 0 ? kTileLight : kTileDark;
}

// The factor k darkens the colour alone; alpha stays as it is.
Engine::Rgba8 Bytes(Engine::Color c, float k = 1) {
    return Engine::DrawHelpers::ToRgba8({c.r * k, c.g * k, c.b * k, c.a});
}

// A picture painted into premultiplied colours, for composing.
struct Piece {
    int size = 0;
    std::vector<Engine::Color> px;
};

// The painter gets coordinates from -1 to 1, sampled at pixel centres, plus half the size in
// pixels. For size 4 the columns lie at -0.75, -0.25, 0.25 and 0.75.
template <class Paint> Piece MakePiece(int size, Paint paint) {
    Piece p{size, {}};
    p.px.reserve(static_cast<std::size_t>(size * size));
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Engine::Color c = paint((x + 0.5f) / half - 1, (y + 0.5f) / half - 1, half);
            p.px.push_back({c.r * c.a, c.g * c.a, c.b * c.a, c.a});
        }
    return p;
}

// The rim overhangs the board by (1.3 - 1) / 2 = 0.15 of a cell; 0.16 rounded up plus one pixel
// keeps it inside the picture. A cell of 64 gives 12 pixels for an overhang of about 10. Raising
// kRimSize means raising this too.
int MarginFor(int cellPixels) {
    return static_cast<int>(std::ceil(cellPixels * 0.16f)) + 1;
}

} // namespace

// Paints the whole frame once for each board shape and cell size and keeps it for the life of the
// program. The key holds the size and a map of the holes, since nothing else about the squares
// affects the picture. The margin is not part of the key, so it must follow from the cell size
// alone, as MarginFor makes it.
std::shared_ptr<Engine::Sprite> BoardBackground::Composed(const Kit::Board& core, int cell, int margin) {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> cache;
    std::string key =
        std::to_string(core.Rows()) + "x" + std::to_string(core.Cols()) + "@" + std::to_string(cell) + ":";
    for (int r = 0; r < core.Rows(); ++r)
        for (int c = 0; c < core.Cols(); ++c)
            key += core.SquareAt(CellOf(r, c)).IsNone() ? '#' : '.';
    // A reference into the map: a new key starts as an empty pointer and is filled in at the end.
    auto& slot = cache[key];
    if (slot)
        return slot;
    const int width = core.Cols() * cell + 2 * margin, height = core.Rows() * cell + 2 * margin;
    std::vector<Engine::Color> buffer(static_cast<std::size_t>(width * height), Engine::Color{0, 0, 0, 0});
    auto blit = [&](const Piece& piece, float cx, float cy, Engine::Color tint) {
        // cx and cy name the centre. With a cell of 64 and a margin of 12, the first tile is
        // centred at 44 and, being 60 wide, starts at 14.
        const int x0 = static_cast<int>(std::lround(cx - piece.size / 2.0f));
        const int y0 = static_cast<int>(std::lround(cy - piece.size / 2.0f));
        for (int y = 0; y < piece.size; ++y) {
            const int by = y0 + y;
            if (by < 0 || by >= height)
                continue;
            for (int x = 0; x < piece.size; ++x) {
                const int bx = x0 + x;
                if (bx < 0 || bx >= width)
                    continue;
                const Engine::Color& s = piece.px[static_cast<std::size_t>(y * piece.size + x)];
                if (s.a <= 0)
                    continue;
                Engine::Color& d = buffer[static_cast<std::size_t>(by * width + bx)];
                const float sa = s.a * tint.a, keep = 1 - sa;
                // The usual "over" blend for premultiplied colours: the piece already carries its
                // own alpha, so only the tint's alpha is multiplied in, and the picture below
                // keeps the share 1 - sa.
                d = {s.r * tint.r * tint.a + d.r * keep, s.g * tint.g * tint.a + d.g * keep,
                     s.b * tint.b * tint.a + d.b * keep, sa + d.a * keep};
            }
        }
    };
    const Piece rim = MakePiece(static_cast<int>(std::lround(cell * kRimSize)),
                                [](float u, float v, float px) { return SquarePainter::Frame(u, v, px); });
    const Piece fill = MakePiece(static_cast<int>(std::lround(cell * kFillSize)),
                                 [](float u, float v, float px) { return SquarePainter::Frame(u, v, px); });
    const Piece tile = MakePiece(static_cast<int>(std::lround(cell * kTileSize)),
                                 [](float u, float v, float px) { return SquarePainter::Tile(u, v, px); });
    auto pass = [&](const Piece& piece, auto tintOf) {
        for (int r = 0; r < core.Rows(); ++r)
            for (int c = 0; c < core.Cols(); ++c)
                if (!core.SquareAt(CellOf(r, c)).IsNone())
                    blit(piece, margin + (c + 0.5f) * cell, margin + (r + 0.5f) * cell, tintOf(r, c));
    };
    // Each pass covers the whole board before the next begins. Done square by square, a square's
    // rim would paint over the fill of the neighbour drawn before it.
    pass(rim, [](int, int) { return kRim; });
    pass(fill, [](int, int) { return kFill; });
    pass(tile, [](int r, int c) { return TileTint(r, c); });
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width * height) * 4);
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const Engine::Color& c = buffer[i];
        // Divides the alpha back out, as the bytes hold plain colours; fully transparent pixels
        // become black instead of dividing by zero.
        const float inv = c.a > 0 ? 1 / c.a : 0;
        bytes[i * 4] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r * inv, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g * inv, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b * inv, 0.0f, 1.0f) * 255));
        bytes[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    }
    slot = Engine::Sprite::FromPixels("board-background " + key, width, height, std::move(bytes));
    return slot;
}

// A hit mark uses just the cell and the age; type and hits are filler that drawing ignores.
void BoardBackground::BlockHit(Cell cell) {
    marks.push_back({cell, SquareTypes::BLOCK, 0, false, 0});
}

// Type and hits travel with the mark because the crumbling picture is drawn from the mark, not
// from the board. At least one hit is assumed, so that there is a layer to draw.
void BoardBackground::BlockDestroyed(Cell cell, SquareTypes type, int hits) {
    marks.push_back({cell, type, std::max(hits, 1), true, 0});
}

void BoardBackground::Update() {
    const float dt = Engine::Time::deltaTime();
    for (Mark& m : marks)
        m.age += dt;
    // Marks that remain are younger than their time, which keeps the fade factors in DrawWorld
    // above zero.
    marks.erase(
        std::remove_if(marks.begin(), marks.end(),
                       [](const Mark& m) { return m.age >= (m.destroyed ? kCrumbleTime : kHitTime); }),
        marks.end());
}

void BoardBackground::DrawComposed(const Engine::WorldView& view, const Kit::Board& core,
                                   float cellPx) const {
    // Square by square: those with a hole or the edge near them show their part of the composed picture; the
    // inner ones, most of the board, are two filled rectangles, which cost a fraction of a blended picture.
    auto& device = view.device;
    const int cell = composedCell, margin = MarginFor(cell);
    // The picture may have been composed for another zoom and is then stretched: made for 64 and
    // shown at 80, k is 1.25.
    const float k = cellPx / static_cast<float>(cell);
    // The device position of the first square's centre; half a cell back gives the top left corner
    // that all squares are counted from.
    const Engine::Vector2 first = view.ToDevice(transform().Position() + board->CellLocal(CellOf(0, 0)));
    const float x0 = first.x - cellPx / 2, y0 = first.y - cellPx / 2;
    const int rows = core.Rows(), cols = core.Cols();
    // False outside the board too, so the loops below may ask about places beyond its edge.
    auto square = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < rows && c < cols && !core.SquareAt(CellOf(r, c)).IsNone();
    };
    const float tw = static_cast<float>(composed->width()), th = static_cast<float>(composed->height());
    const Engine::TextureId tex = composed->Texture(device);
    // Goes one square past the board on each side, because the rim lies partly out there in the
    // picture's margin.
    for (int r = -1; r <= rows; ++r)
        for (int c = -1; c <= cols; ++c) {
            const float left = x0 + static_cast<float>(c) * cellPx, top = y0 + static_cast<float>(r) * cellPx;
            // Inner means that the square and all eight neighbours exist. The rim then lies under
            // the neighbours' fills, and flat rectangles can stand in for the picture.
            bool inner = square(r, c);
            for (int dr = -1; dr <= 1 && inner; ++dr)
                for (int dc = -1; dc <= 1 && inner; ++dc)
                    inner = square(r + dr, c + dc);
            if (inner) {
                const float tile = kTileSize * cellPx, inset = (cellPx - tile) / 2;
                // The frame's fill shows only in the thin gaps round the tile.
                const Engine::Rgba8 gap = Bytes(kFill);
                // Four strips round the tile that do not overlap: at 100 pixels the tile is 94 and
                // each strip 3 wide.
                device.FillRect({left, top, cellPx, inset}, gap);
                device.FillRect({left, top + inset + tile, cellPx, cellPx - inset - tile}, gap);
                device.FillRect({left, top + inset, inset, tile}, gap);
                device.FillRect({left + inset + tile, top + inset, cellPx - inset - tile, tile}, gap);
                const Engine::Color tint = TileTint(r, c);
                // The whole tile in the darker shade first, then the plain tint over its upper
                // part, which leaves a dark edge at the bottom.
                device.FillRect({left + inset, top + inset, tile, tile},
                                Bytes(tint, SquarePainter::kTileShade));
                device.FillRect({left + inset, top + inset, tile, tile * SquarePainter::kTileEdge},
                                Bytes(tint));
                continue;
            }
            // The part of the composed picture under this square, clipped to the picture.
            float sx0 = static_cast<float>(margin + c * cell), sy0 = static_cast<float>(margin + r * cell);
            float sx1 = sx0 + static_cast<float>(cell), sy1 = sy0 + static_cast<float>(cell);
            // For column -1 with a cell of 64 and a margin of 12 the part would begin at -52. It
            // is cut to 0 through 12, and the target rectangle moves right by the same 52 pixels,
            // scaled by k.
            const float cx0 = std::max(sx0, 0.0f), cy0 = std::max(sy0, 0.0f);
            const float cx1 = std::min(sx1, tw), cy1 = std::min(sy1, th);
            if (cx1 <= cx0 || cy1 <= cy0)
                continue;
            device.DrawTexturePart(
                tex, {left + (cx0 - sx0) * k, top + (cy0 - sy0) * k, (cx1 - cx0) * k, (cy1 - cy0) * k},
                cx0 / tw, cy0 / th, cx1 / tw, cy1 / th, {255, 255, 255, 255});
            ++view.stats.sprites;
        }
}

// Draws from back to front: the composed frame, standing blocks, crumbling blocks, exits. Without
// a board there is nothing to draw.
void BoardBackground::DrawWorld(const Engine::WorldView& view) const {
    const Kit::Board* core = board ? board->CoreBoard() : nullptr;
    if (!core)
        return;
    const float w = board->squareWidth;
    const float cellPx = w * view.pixelsPerUnit;
    const Engine::Vector3 origin = transform().Position();
    auto& device = view.device;
    auto draw = [&](const std::shared_ptr<Engine::Sprite>& sprite, Engine::Vector3 local, float size,
                    Engine::Rgba8 tint) {
        const Engine::Vector2 c = view.ToDevice(origin + local);
        const float px = size * view.pixelsPerUnit;
        device.DrawTexture(sprite->Texture(device), {c.x - px / 2, c.y - px / 2, px, px}, tint);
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
    {
        // Counts the frames in a row at an unchanged zoom; any change sets it back to 0.
        steadyFrames = view.pixelsPerUnit == lastPixelsPerUnit ? steadyFrames + 1 : 0;
        lastPixelsPerUnit = view.pixelsPerUnit;
        const int wanted = CandyArt::PixelBucket(cellPx);
        // Composing is slow, so during a zoom the old picture is stretched, and a new size is made
        // only at the third steady frame. The very first picture is made at once.
        if (!composed || (wanted != composedCell && steadyFrames >= 3)) {
            composed = Composed(*core, wanted, MarginFor(wanted));
            composedCell = wanted;
        }
        DrawComposed(view, *core, cellPx);
    }
    const float now = static_cast<float>(Engine::Time::time());
    eachSquare([&](Cell cell, const Kit::Square& sq) {
        const bool known = CandyArt::KnowsSquare(sq.type, sq.hits);
        // Known squares that are not solid show just their tile; unknown ones get a placeholder so
        // that they stand out.
        if (known && !sq.IsSolid())
            return;
        Engine::Vector3 at = board->CellLocal(cell);
        float flash = 0;
        for (const Mark& m : marks)
            if (m.cell == cell && !m.destroyed) {
                // Falls from 1 to 0 over the hit time, so the shake dies away: after 0.125 s it is
                // 0.5 and the swing is at most 0.03 of a square.
                const float k = 1 - m.age / kHitTime;
                at.x += std::sin(m.age * 90) * 0.06f * w * k;
                // Several hits on one block add up their shifts, but the flash takes the strongest
                // alone, which keeps the colour value below in range.
                flash = std::max(flash, k);
            }
        const auto sprite = known ? CandyArt::SquareSprite(sq.type, sq.hits, static_cast<int>(cellPx))
                                  : CandyArt::PlaceholderSprite(static_cast<int>(cellPx));
        // Only the blue channel drops, to 195 at the strongest, which tints the block yellow.
        const auto v = static_cast<std::uint8_t>(255 - 60 * flash);
        draw(sprite, at, w, {255, 255, v, 255});
    });
    for (const Mark& m : marks) {
        if (!m.destroyed)
            continue;
        // Runs from 0 to 1 while the block swells and fades: halfway it is drawn 1.15 squares wide
        // at about half opacity.
        const float k = m.age / kCrumbleTime;
        const auto sprite = CandyArt::SquareSprite(m.type, m.hits, static_cast<int>(cellPx));
        draw(sprite, board->CellLocal(m.cell), w * (1 + 0.3f * k),
             {255, 255, 255, static_cast<std::uint8_t>(255 * (1 - k))});
    }
    // A pass of its own after the blocks, because an exit arrow reaches into the next square and a
    // block drawn later would cover it.
    eachSquare([&](Cell cell, const Kit::Square& sq) {
        if (!sq.exit)
            return;
        const Engine::Vector2 d = DirectionVector(sq.direction);
        const float bob = 0.05f * w * std::sin(now * 4);
        // The arrow's centre lies 0.62 of a square out, just past the edge at 0.5, and swings by
        // 0.05 either way along the exit's direction.
        const Engine::Vector3 at = board->CellLocal(cell) + Engine::Vector3{d.x, d.y, 0} * (w * 0.62f + bob);
        draw(CandyArt::ExitSprite(static_cast<int>(cellPx * 0.5f), sq.direction), at, w * 0.5f,
             {140, 255, 160, 255});
    });
}

} // namespace Kit::View
