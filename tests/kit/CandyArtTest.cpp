// The board's pictures: each candy colour has its own silhouette, every special and item kind is its own
// picture, line specials show their direction, pictures are made once per kind and size, and what the art
// does not know is a placeholder logged once.
#include "kit/CandyArt.h"
#include "engine/log/Log.h"
#include "engine/render/Procedural.h"
#include "kit/CandyPainter.h"
#include "kit/CandyRenderer.h"
#include "kit/SquarePainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Kit::ItemsTypes;
using Kit::View::CandyArt;
using Kit::View::CandyPainter;

// Samples the painters on a small square grid and compares the results as plain lists of floats.
// Mask and Picture turn a shape or an item into such a list, both at this grid size so that equal
// indexes mean the same pixel, and MeanDifference boils two lists down to one number to hold
// against a threshold. The sprite tests instead compare the returned sprites, the running count of
// pictures made and the captured log, which show what was reused. The last test asks a renderer
// directly for its bomb warning.
constexpr int kSize = 48;

// Lists 1 for a pixel inside the shape, where Silhouette is negative, and 0 for the rest, row by
// row.
std::vector<float> Mask(int color) {
    std::vector<float> m;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Samples at pixel centres, mapped to the range -1 to 1: x 0 gives about -0.979 and x
            // 47 about 0.979. The half pixel keeps the grid symmetric about the middle.
            const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
            m.push_back(CandyPainter::Silhouette(color, u, v) < 0 ? 1.0f : 0.0f);
        }
    return m;
}

// RGBA of a painted item, premultiplied so that transparent pixels compare equal.
std::vector<float> Picture(ItemsTypes type, int color, bool transpose = false) {
    std::vector<float> p;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Swapping the axes mirrors the picture over its diagonal, so rows become columns
            // while the list keeps its length and order.
            const int px = transpose ? y : x, py = transpose ? x : y;
            const float u = (px + 0.5f) / kSize * 2 - 1, v = (py + 0.5f) / kSize * 2 - 1;
            // The last argument is 24, the number of pixels in one unit of u or v, as the 48
            // pixels span two units.
            const Engine::Color c = CandyPainter::Item(type, color, u, v, kSize / 2.0f);
            p.insert(p.end(), {c.r * c.a, c.g * c.a, c.b * c.a, c.a});
        }
    return p;
}

// Averages over every channel of every pixel, so a local change is diluted: a quarter of the
// values differing by 0.2 gives 0.05. Both lists must have the same length, since b is read by a's
// indexes, and must not be empty, or the division has no meaning.
float MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::fabs(a[i] - b[i]);
    return sum / static_cast<float>(a.size());
}

TEST(CandyArt, EachColourHasASilhouetteOfItsOwn) {
    // Starting b at a + 1 visits each pair of the six colours once and never compares a colour
    // with itself.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            const auto ma = Mask(a), mb = Mask(b);
            float both = 0, either = 0;
            for (std::size_t i = 0; i < ma.size(); ++i) {
                // With masks of 0 and 1, the product counts pixels in both shapes and the maximum
                // counts pixels in at least one. Their ratio is 1 for identical shapes; 900 shared
                // pixels out of 1200 covered give 0.75, which passes.
                both += ma[i] * mb[i];
                either += std::max(ma[i], mb[i]);
            }
            // Shapes that overlap less than this read apart without colour.
            EXPECT_LT(both / either, 0.85f)
                << "colours " << a << " and " << b << " overlap " << both / either;
        }
}

TEST(CandyArt, EveryItemKindIsAPictureOfItsOwn) {
    struct Kind {
        ItemsTypes type;
        int color;
    };
    // The candy kinds share colour 5, so a difference between them has to come from the kind and
    // not from the colour. For ingredients the number selects the picture, which is why 0 and 1
    // are both listed.
    const Kind kinds[] = {
        {ItemsTypes::NONE, 5},       {ItemsTypes::HORIZONTAL_STRIPED, 5}, {ItemsTypes::VERTICAL_STRIPED, 5},
        {ItemsTypes::PACKAGE, 5},    {ItemsTypes::MARMALADE, 5},          {ItemsTypes::SPIRAL, 5},
        {ItemsTypes::TimeBomb, 5},   {ItemsTypes::MULTICOLOR, -1},        {ItemsTypes::INGREDIENT, 0},
        {ItemsTypes::INGREDIENT, 1},
    };
    std::vector<std::vector<float>> pictures;
    for (const Kind& k : kinds)
        pictures.push_back(Picture(k.type, k.color));
    // The ten pictures make 45 pairs, and a single pair that looks too alike fails with both names
    // in the message.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(MeanDifference(pictures[a], pictures[b]), 0.03f)
                << Kit::ItemsTypesName(kinds[a].type) << " " << kinds[a].color << " and "
                << Kit::ItemsTypesName(kinds[b].type) << " " << kinds[b].color;
}

TEST(CandyArt, LineSpecialsShowTheirDirection) {
    // On the round candy, the horizontal one turned a quarter is the vertical one.
    const auto h = Picture(ItemsTypes::HORIZONTAL_STRIPED, 5);
    const auto v = Picture(ItemsTypes::VERTICAL_STRIPED, 5);
    const auto hTurned = Picture(ItemsTypes::HORIZONTAL_STRIPED, 5, true);
    EXPECT_GT(MeanDifference(h, v), 0.03f);
    // The limit is relative: if the two directions differ by 0.09, the turned picture must come
    // within 0.03 of the vertical one. Asking for a third rather than zero leaves room for details
    // that do not mirror exactly.
    EXPECT_LT(MeanDifference(hTurned, v), MeanDifference(h, v) / 3);
}

// A requested size is first put in a bucket: 61 goes to 64, while 3 is raised to 16 and 5000 is
// held at 320. Requests for 60 and 62 therefore share one picture, and 96 needs a new one.
TEST(CandyArt, PicturesAreMadeOncePerKindAndSize) {
    EXPECT_EQ(CandyArt::PixelBucket(61), 64);
    EXPECT_EQ(CandyArt::PixelBucket(3), 16);
    EXPECT_EQ(CandyArt::PixelBucket(5000), 320);
    const auto first = CandyArt::ItemSprite(ItemsTypes::PACKAGE, 2, 60);
    // Read after the first sprite exists and compared only relatively, because pictures made
    // earlier in the same process are counted too.
    const int made = Engine::Procedural::MadeCount();
    EXPECT_EQ(CandyArt::ItemSprite(ItemsTypes::PACKAGE, 2, 62), first) << "same size bucket, same picture";
    EXPECT_EQ(Engine::Procedural::MadeCount(), made);
    const auto larger = CandyArt::ItemSprite(ItemsTypes::PACKAGE, 2, 96);
    EXPECT_NE(larger, first);
    EXPECT_EQ(larger->width(), 96);
    EXPECT_EQ(Engine::Procedural::MadeCount(), made + 1);
    EXPECT_NE(CandyArt::ItemSprite(ItemsTypes::PACKAGE, 3, 60), first) << "another colour, another picture";
}

TEST(CandyArt, WhatTheArtDoesNotKnowIsAPlaceholderLoggedOnce) {
    // Capturing has to start before the lookups, or their log lines would be missed.
    Engine::LogCapture log;
    const auto placeholder = CandyArt::PlaceholderSprite(64);
    EXPECT_EQ(CandyArt::ItemSprite(ItemsTypes::INGREDIENT, 4, 64), placeholder);
    // The repeated request is what tests logging once: five lookups of four distinct unknown kinds
    // must leave exactly four lines. That total also shows that fetching the placeholder itself
    // logs nothing.
    EXPECT_EQ(CandyArt::ItemSprite(ItemsTypes::INGREDIENT, 4, 64), placeholder);
    EXPECT_EQ(CandyArt::ItemSprite(static_cast<ItemsTypes>(42), 1, 64), placeholder);
    EXPECT_EQ(CandyArt::SquareSprite(static_cast<Kit::SquareTypes>(9), 0, 64), placeholder);
    EXPECT_EQ(CandyArt::SquareSprite(Kit::SquareTypes::BLOCK, 5, 64), placeholder);
    EXPECT_EQ(log.Count("CandyArt: no picture for item type 6 of colour 4; drawn as a placeholder"), 1u);
    EXPECT_EQ(log.Count("CandyArt: no picture for item type 42 of colour 1; drawn as a placeholder"), 1u);
    EXPECT_EQ(log.Count("CandyArt: no picture for square type 9 with 0 hits; drawn as a placeholder"), 1u);
    EXPECT_EQ(log.Count("CandyArt: no picture for square type 2 with 5 hits; drawn as a placeholder"), 1u);
    EXPECT_EQ(log.Lines().size(), 4u);
    EXPECT_TRUE(CandyArt::KnowsSquare(Kit::SquareTypes::BLOCK, 3));
    EXPECT_TRUE(CandyArt::KnowsItem(ItemsTypes::SPIRAL, 0));
}

TEST(CandyArt, BlocksShowTheirHitsLeft) {
    std::vector<std::vector<float>> layers;
    for (int hits = 1; hits <= 3; ++hits) {
        std::vector<float> p;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
                const Engine::Color c =
                    Kit::View::SquarePainter::Solid(Kit::SquareTypes::BLOCK, hits, u, v, kSize / 2.0f);
                // Colours are stored without multiplying by alpha here, unlike in Picture, so a
                // colour change counts even where alpha is low.
                p.insert(p.end(), {c.r, c.g, c.b, c.a});
            }
        layers.push_back(p);
    }
    // Only neighbouring hit counts are compared, 1 with 2 and 2 with 3, as one hit moves a block
    // between them.
    EXPECT_GT(MeanDifference(layers[0], layers[1]), 0.02f);
    EXPECT_GT(MeanDifference(layers[1], layers[2]), 0.02f);
}

struct BombCase {
    int timer;
    bool red;
};

// Timers 4 and 3 pin the limit from both sides, and 0 still counts as a warning. Each case uses a
// fresh renderer, so no state carries over from the one before.
TEST(CandyRenderer, ATimeBombTurnsRedAtThreeTurnsOrLess) {
    for (const BombCase& c :
         {BombCase{12, false}, BombCase{4, false}, BombCase{3, true}, BombCase{1, true}, BombCase{0, true}}) {
        Kit::View::CandyRenderer r;
        r.Set(ItemsTypes::TimeBomb, 2, c.timer);
        EXPECT_EQ(r.BombWarning(), c.red) << "timer " << c.timer;
    }
    Kit::View::CandyRenderer plain;
    // A plain candy with a timer of 1 shows that a low timer alone is not enough; the item must be
    // a time bomb.
    plain.Set(ItemsTypes::NONE, 2, 1);
    EXPECT_FALSE(plain.BombWarning());
}

} // namespace
