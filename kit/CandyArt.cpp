// Pictures are painted on first use at the size they are drawn and kept per kind and size; the painters hold
// the shapes, this file the colours, the cache and the stand-in for what the art does not know.
#include "kit/CandyArt.h"

#include "engine/log/Log.h"
#include "engine/render/Procedural.h"
#include "engine/render/Sprite.h"
#include "kit/CandyPainter.h"
#include "kit/SquarePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

namespace Kit::View {

namespace {

using Paint = Engine::Color (*)(float u, float v, float px, int a, int b);

// One cache for every picture of the board, keyed by kind, variant and size.
std::shared_ptr<Engine::Sprite> Picture(const char* kind, int a, int b, int pixels, Paint paint) {
    // Entries are never dropped, so the callers keep their number down by passing sizes through
    // PixelBucket.
    static std::unordered_map<std::uint64_t, std::shared_ptr<Engine::Sprite>> cache;
    // Only the first two letters of kind enter the key, so a new kind must differ from the others
    // in those. The offset of 128 keeps small negative variants from spilling over the other
    // fields; a and b have 12 bits each and the size has 16.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<unsigned char>(kind[0])) << 48) ^
                              (static_cast<std::uint64_t>(static_cast<unsigned char>(kind[1])) << 40) ^
                              (static_cast<std::uint64_t>(a + 128) << 28) ^
                              (static_cast<std::uint64_t>(b + 128) << 16) ^
                              static_cast<std::uint64_t>(pixels);
    auto& slot = cache[key];
    if (!slot) {
        const float half = pixels / 2.0f;
        // The painter gets coordinates from -1 to 1 with the centre at zero, plus half the width
        // as pixels per unit: in a 96 pixel picture x = 72 becomes 0.5 and px is 48. That lets one
        // painter serve every size.
        slot = Engine::Procedural::Painted(
            std::string(kind) + "-" + std::to_string(a) + "-" + std::to_string(b) + "-" +
                std::to_string(pixels),
            pixels, pixels, [=](float x, float y) { return paint(x / half - 1, y / half - 1, half, a, b); });
    }
    return slot;
}

// Callers may ask again on each draw, so each distinct message is remembered and logged a single
// time.
void LogUnknownOnce(const std::string& what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second)
        Engine::Log::Warning("CandyArt: no picture for " + what + "; drawn as a placeholder");
}

} // namespace

Engine::Color CandyArt::CandyColor(int color) {
    static const std::array<Engine::Color, 6> colors{{
        {0.93f, 0.18f, 0.26f, 1}, // red
        {0.30f, 0.80f, 0.28f, 1}, // green
        {0.18f, 0.50f, 0.96f, 1}, // blue
        {1.00f, 0.80f, 0.12f, 1}, // yellow
        {0.64f, 0.32f, 0.90f, 1}, // purple
        {1.00f, 0.52f, 0.12f, 1}, // orange
    }};
    // A colour outside the palette gets a dark grey instead of reading past the array.
    if (color < 0 || color >= 6)
        return {0.25f, 0.22f, 0.30f, 1};
    return colors[static_cast<std::size_t>(color)];
}

// Rounds to the nearest multiple of 8 and keeps the result within 16 to 320, so a zoom reuses
// pictures instead of painting one for each pixel size: 50 gives 48, 52 gives 56 and 3 gives 16.
int CandyArt::PixelBucket(float pixels) {
    const int steps = static_cast<int>(std::lround(pixels / 8));
    return std::clamp(steps, 2, 40) * 8;
}

// A type with no case here stays unknown and is logged. MULTICOLOR is accepted with any colour, an
// ingredient with two, and the other listed types with the six of the palette.
bool CandyArt::KnowsItem(ItemsTypes type, int color) {
    bool known = false;
    switch (type) {
    case ItemsTypes::MULTICOLOR:
        known = true;
        break;
    case ItemsTypes::INGREDIENT:
        known = color == 0 || color == 1;
        break;
    case ItemsTypes::NONE:
    case ItemsTypes::MARMALADE:
    case ItemsTypes::PACKAGE:
    case ItemsTypes::VERTICAL_STRIPED:
    case ItemsTypes::HORIZONTAL_STRIPED:
    case ItemsTypes::SPIRAL:
    case ItemsTypes::TimeBomb:
        known = color >= 0 && color < 6;
        break;
    }
    if (!known)
        LogUnknownOnce("item type " + std::to_string(static_cast<int>(type)) + " of colour " +
                       std::to_string(color));
    return known;
}

// Hits matter for BLOCK alone, which has pictures for 1 to 3; the other listed types are known
// whatever hits says.
bool CandyArt::KnowsSquare(SquareTypes type, int hits) {
    bool known = false;
    switch (type) {
    case SquareTypes::NONE:
    case SquareTypes::EMPTY:
    case SquareTypes::UNDESTROYABLE:
    case SquareTypes::THRIVING:
        known = true;
        break;
    case SquareTypes::BLOCK:
        known = hits >= 1 && hits <= 3;
        break;
    }
    if (!known)
        LogUnknownOnce("square type " + std::to_string(static_cast<int>(type)) + " with " +
                       std::to_string(hits) + " hits");
    return known;
}

// The picture may be a little larger or smaller than asked, since the size is bucketed, so the
// caller has to draw it into its own rectangle.
std::shared_ptr<Engine::Sprite> CandyArt::ItemSprite(ItemsTypes type, int color, int pixels) {
    if (!KnowsItem(type, color))
        return PlaceholderSprite(pixels);
    // Paint is a plain function pointer, so the lambda can't capture; type and colour travel as
    // the two ints, which are also part of the cache key.
    return Picture("it", static_cast<int>(type), color, PixelBucket(static_cast<float>(pixels)),
                   [](float u, float v, float px, int t, int c) {
                       return CandyPainter::Item(static_cast<ItemsTypes>(t), c, u, v, px);
                   });
}

std::shared_ptr<Engine::Sprite> CandyArt::SquareSprite(SquareTypes type, int hits, int pixels) {
    if (!KnowsSquare(type, hits))
        return PlaceholderSprite(pixels);
    // Hits are zeroed for anything but a block, so those squares share one picture instead of
    // caching the same one per hit count.
    return Picture("sq", static_cast<int>(type), type == SquareTypes::BLOCK ? hits : 0,
                   PixelBucket(static_cast<float>(pixels)), [](float u, float v, float px, int t, int h) {
                       return SquarePainter::Solid(static_cast<SquareTypes>(t), h, u, v, px);
                   });
}

std::shared_ptr<Engine::Sprite> CandyArt::PlaceholderSprite(int pixels) {
    return Picture("ph", 0, 0, PixelBucket(static_cast<float>(pixels)),
                   [](float u, float v, float px, int, int) { return CandyPainter::Placeholder(u, v, px); });
}

// The direction is the variant, so each way has its own cached picture.
std::shared_ptr<Engine::Sprite> CandyArt::ExitSprite(int pixels, Direction way) {
    return Picture("ex", static_cast<int>(way), 0, PixelBucket(static_cast<float>(pixels)),
                   [](float u, float v, float px, int d, int) {
                       return SquarePainter::Exit(static_cast<Direction>(d), u, v, px);
                   });
}

// Painted once at a fixed size and kept for the whole run, outside the Picture cache; callers
// stretch it to the size they need.
const std::shared_ptr<Engine::Sprite>& CandyArt::Glow() {
    static const auto sprite = Engine::Procedural::Glow(64);
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& CandyArt::Ring() {
    static const auto sprite = Engine::Procedural::Ring(128, 12);
    return sprite;
}

const std::shared_ptr<Engine::Sprite>& CandyArt::Spark() {
    static const auto sprite = Engine::Procedural::Spark(64);
    return sprite;
}

// The first call makes both beams, whichever is asked for, and later calls just pick one.
const std::shared_ptr<Engine::Sprite>& CandyArt::Beam(bool standing) {
    static const auto lying = Engine::Procedural::Beam(256, 32);
    static const auto upright = Engine::Procedural::Beam(32, 256);
    return standing ? upright : lying;
}

const std::shared_ptr<Engine::Sprite>& CandyArt::DiagonalBeam(bool rising) {
    auto paint = [](bool up) {
        return [up](float x, float y) {
            // Flipping y mirrors the picture, so one painter gives both diagonals.
            const float yy = up ? 64 - y : y;
            // Distance across the diagonal, in pixels; soft over a quarter of the piece.
            const float across = std::fabs(x - yy) * 0.7071f;
            // Full on the diagonal and zero from 16 pixels away. Squaring softens the edge: at x =
            // 30, y = 20 the distance is about 7.1, k is 0.56 and the alpha 0.31.
            const float k = std::clamp(1 - across / 16, 0.0f, 1.0f);
            return Engine::Color{1, 1, 1, k * k};
        };
    };
    static const auto falling = Engine::Procedural::Painted("diagonal-beam-down", 64, 64, paint(false));
    static const auto risingBeam = Engine::Procedural::Painted("diagonal-beam-up", 64, 64, paint(true));
    return rising ? risingBeam : falling;
}

// 96 is a multiple of 8 within PixelBucket's range, so the picture comes out at exactly this size.
std::shared_ptr<Engine::Sprite> CandyArt::CandySprite(int color) {
    return ItemSprite(ItemsTypes::NONE, color, 96);
}

std::shared_ptr<Engine::Sprite> CandyArt::BlockSprite() {
    return SquareSprite(SquareTypes::BLOCK, 1, 96);
}

} // namespace Kit::View
