// The board drawn off screen and played on the virtual clock: holes show no board, a striped candy's beam
// lives one second, effects end by themselves, and a fall takes the same frames whatever its easing.
#include "engine/scene/SceneObject.h"
#include "kit/BoardEffects.h"
#include "kit/Item.h"
#include "kit/StripesEffect.h"
#include "tests/kit/BoardViewFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using TestSupport::BoardViewFixture;

// Screenshots for a person to look at, when TOVARO_ART_OUT names a folder.
void Save(BoardViewFixture& f, const std::string& name) {
    if (const char* out = std::getenv("TOVARO_ART_OUT"); out && f.device)
        f.device->SavePng(std::string(out) + "/" + name + ".png");
}

int CountStripes(BoardViewFixture& f) {
    return static_cast<int>(
        f.board->sceneObject()->GetComponentsInChildren<Kit::View::StripesEffect>().size());
}

TEST(BoardLook, AHoleShowsNoBoardWhileItsNeighboursDo) {
    BoardViewFixture f("r g b / g # r / b r g");
    ASSERT_TRUE(f.device) << "no off-screen device";
    const Engine::Rgba8 background = f.Pixel(2, 2);
    EXPECT_EQ(f.PixelAt(1, 1), background) << "the hole's centre";
    EXPECT_NE(f.PixelAt(0, 1), background);
    Save(f, "board-hole");
}

TEST(BoardLook, EveryKindOfTheArtIsDrawn) {
    BoardViewFixture f("# r g b y p o # / r- g- b- y| p| o| r@ g@ / b* y* p* o* r% g% M M / "
                       "o!3 r!12 y!2 p!9 I0 I1 X X / B1 B2 B3 T T r g b / o r g b # # y p / "
                       "r g b y # # o r / # ._ g b y p ._ #",
                       720, 720);
    ASSERT_TRUE(f.device) << "no off-screen device";
    f.Frames(2);
    Save(f, "board-gallery");
    const Engine::Rgba8 background = f.Pixel(2, 2);
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 8; ++c) {
            if (!f.Core().SquareAt(Kit::CellOf(r, c)).IsNone()) {
                EXPECT_NE(f.PixelAt(r, c), background) << "square " << r << "," << c;
            }
        }
}

TEST(BoardLook, AStripedCandysBeamLivesOneSecondAndTheEffectsEndByThemselves) {
    BoardViewFixture f("r- g b p / b g r o / g r b y / y o p r");
    f.Core().ItemAt(Kit::CellOf(0, 0)).destroyNext = true;
    ASSERT_TRUE(f.board->DestroyMarkedStep());
    f.Frames(1);
    EXPECT_EQ(CountStripes(f), 1);
    EXPECT_GT(f.board->Effects()->Alive(), 0);
    f.Frames(10);
    Save(f, "board-stripe-mid");
    f.Frames(55); // a little over a second since the blast
    EXPECT_EQ(CountStripes(f), 0);
    f.Frames(90);
    EXPECT_EQ(f.board->Effects()->Alive(), 0);
}

int FramesToFall(const Kit::View::Curve& curve, float* midOffset) {
    BoardViewFixture f("r / g / b / y");
    f.board->fallingCurve = curve;
    f.Core().ItemAt(Kit::CellOf(3, 0)).destroyNext = true;
    f.board->DestroyMarkedStep();
    f.Frames(20);
    f.board->FallStep();
    Kit::View::Item* falling = f.board->ViewAt(Kit::CellOf(3, 0));
    int frames = 0;
    while (f.board->FallingItemsExist() && frames < 100) {
        f.Frames(1);
        ++frames;
        if (frames == 3 && falling)
            *midOffset = falling->transform().localPosition.y - f.board->CellLocal(Kit::CellOf(3, 0)).y;
    }
    return frames;
}

TEST(BoardLook, AFallTakesTheSameFramesWhateverItsCurve) {
    float linearMid = 0, easedMid = 0;
    const int linear = FramesToFall(Kit::View::Curve::Linear(0, 0, 1, 0), &linearMid);
    const int eased = FramesToFall(Kit::View::Curve{{{0, 0}, {0.5f, -0.3f}, {1, 0}}}, &easedMid);
    // One square (1.2 units) at 11 units a second, 60 frames a second.
    EXPECT_EQ(linear, 7);
    EXPECT_EQ(eased, linear);
    EXPECT_GT(easedMid, linearMid + 0.1f) << "the curve holds the item back half way";
}

} // namespace
