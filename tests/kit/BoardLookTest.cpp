// The board drawn off screen and played on the virtual clock: holes show no board, a striped candy's beam
// lives one second, effects end by themselves, and a fall takes the same frames whatever its easing.
#include "engine/scene/SceneObject.h"
#include "kit/BoardEffects.h"
#include "kit/Item.h"
#include "kit/StripesEffect.h"
#include "tests/kit/BoardViewFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace {

using TestSupport::BoardViewFixture;

// Screenshots for a person to look at, when TOVARO_ART_OUT names a folder.
void Save(BoardViewFixture& f, const std::string& name) {
    // Writes nothing unless the variable is set and a device exists, so no check depends on the
    // pictures.
    if (const char* out = std::getenv("TOVARO_ART_OUT"); out && f.device)
        f.device->SavePng(std::string(out) + "/" + name + ".png");
}

// Counts the beams that exist now below the board's scene object; a finished beam has to be gone
// from there to stop counting.
int CountStripes(BoardViewFixture& f) {
    return static_cast<int>(
        f.board->sceneObject()->GetComponentsInChildren<Kit::View::StripesEffect>().size());
}

TEST(BoardLook, AHoleShowsNoBoardWhileItsNeighboursDo) {
    BoardViewFixture f("r g b / g # r / b r g");
    ASSERT_TRUE(f.device) << "no off-screen device";
    // Pixel takes screen coordinates, here near a corner outside the squares, while PixelAt takes
    // a row and a column.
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
            // Holes are left out because they are meant to show the background; every other square
            // must differ from it.
            if (!f.Core().SquareAt(Kit::CellOf(r, c)).IsNone()) {
                EXPECT_NE(f.PixelAt(r, c), background) << "square " << r << "," << c;
            }
        }
}

TEST(BoardLook, AStripedCandysBeamLivesOneSecondAndTheEffectsEndByThemselves) {
    BoardViewFixture f("r- g b p / b g r o / g r b y / y o p r");
    // Marking the striped candy makes the next destroy step set it off, with no swap or match
    // needed.
    f.Core().ItemAt(Kit::CellOf(0, 0)).destroyNext = true;
    ASSERT_TRUE(f.board->DestroyMarkedStep());
    f.Frames(1);
    EXPECT_EQ(CountStripes(f), 1);
    EXPECT_GT(f.board->Effects()->Alive(), 0);
    f.Frames(10);
    Save(f, "board-stripe-mid");
    // 1 + 10 + 55 is 66 frames, or 1.1 seconds at 60 frames a second, just past the beam's one
    // second. The 90 frames after that bring the total to 2.6 seconds for the remaining effects.
    f.Frames(55); // a little over a second since the blast
    EXPECT_EQ(CountStripes(f), 0);
    f.Frames(90);
    EXPECT_EQ(f.board->Effects()->Alive(), 0);
}

// Destroys the bottom item of a single column, lets the three above it fall one square and returns
// how many frames that took. midOffset receives the height of the lowest falling item above its
// resting place after the third frame, and keeps the caller's value if that frame or the item is
// not there.
int FramesToFall(const Kit::View::Curve& curve, float* midOffset) {
    BoardViewFixture f("r / g / b / y");
    f.board->fallingCurve = curve;
    f.Core().ItemAt(Kit::CellOf(3, 0)).destroyNext = true;
    f.board->DestroyMarkedStep();
    f.Frames(20);
    f.board->FallStep();
    // Read after FallStep, when the bottom square already belongs to the item that is still on its
    // way down to it.
    Kit::View::Item* falling = f.board->ViewAt(Kit::CellOf(3, 0));
    int frames = 0;
    // The cap of 100 frames ends the loop if a fall never finishes, and the frame count then fails
    // the comparison.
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
    // Both curves are 0 at the start and at the end, so only the way between differs. The dip to
    // -0.3 in the middle is what the third frame shows.
    const int eased = FramesToFall(Kit::View::Curve{{{0, 0}, {0.5f, -0.3f}, {1, 0}}}, &easedMid);
    // One square (1.2 units) at 11 units a second, 60 frames a second.
    EXPECT_EQ(linear, 7);
    EXPECT_EQ(eased, linear);
    EXPECT_GT(easedMid, linearMid + 0.1f) << "the curve holds the item back half way";
}

// One effect of a special, a pair of specials, a boost or the pre-win bonus, played on the views.
struct EffectCase {
    const char* name;
    const char* board;
    // Changes the game only and fills the report; the views show nothing of it until PlayReport.
    std::function<void(BoardViewFixture&, Kit::StepReport&)> act;
    bool beam; // whether it fires a striped beam
};

// googletest finds this by argument lookup and prints the case's name in messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.name;
}

// A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes on.
void Swap(BoardViewFixture& f, Kit::StepReport& r, int ra, int ca, int rb, int cb) {
    ASSERT_TRUE(f.game->ApplySwap(Kit::CellOf(ra, ca), Kit::CellOf(rb, cb), &r));
}

// Goes through the game and not the board's own step, so that the result stays in the report for
// the test to play.
void Fire(BoardViewFixture& f, Kit::StepReport& r, int row, int col) {
    f.Core().ItemAt(Kit::CellOf(row, col)).destroyNext = true;
    f.game->DestroyMarked(&r);
}

class BoardEffectsPlay : public ::testing::TestWithParam<EffectCase> {};

TEST_P(BoardEffectsPlay, ShowsOnTheEngineClockAndEnds) {
    const EffectCase& c = GetParam();
    BoardViewFixture f(c.board);
    Kit::StepReport report;
    c.act(f, report);
    f.board->PlayReport(report);
    f.Frames(8);
    Save(f, std::string("effect-") + c.name);
    EXPECT_GT(f.board->Effects()->Alive(), 0) << "something shows mid-effect";
    // Compares both ways: cases with a beam must show at least one, and the others none at all.
    EXPECT_EQ(CountStripes(f) > 0, c.beam);
    // Nothing waits on effects; they end by themselves.
    f.board->DestroyMarkedStep();
    // Four seconds at 60 frames a second, well beyond the one second of a beam.
    f.Frames(240);
    EXPECT_EQ(f.board->Effects()->Alive(), 0);
    EXPECT_EQ(CountStripes(f), 0);
}

// No letter occurs twice in a row or a column, so there is no ready match and what is seen comes
// from the case's action.
constexpr const char* kBoard =
    "r g b y p o / g b y p o r / b y p o r g / y p o r g b / p o r g b y / o r g b y p";

// The boards written out here are kBoard with one or two squares replaced by specials, at the
// cells that the action then fires or swaps.
INSTANTIATE_TEST_SUITE_P(
    Kit, BoardEffectsPlay,
    ::testing::Values(
        EffectCase{"striped",
                   "r g b y p o / g b y r- o r / b y p o r g / y p o r g b / p o r g b y / o r g b y p",
                   [](auto& f, auto& r) { Fire(f, r, 1, 3); }, true},
        EffectCase{"package",
                   "r g b y p o / g b y p o r / b y r* o r g / y p o r g b / p o r g b y / o r g b y p",
                   [](auto& f, auto& r) { Fire(f, r, 2, 2); }, false},
        EffectCase{"spiral",
                   "r g b y p o / g b y p o r / b y r@ o r g / y p o r g b / p o r g b y / o r g b y p",
                   [](auto& f, auto& r) { Fire(f, r, 2, 2); }, true},
        EffectCase{"colour-bomb",
                   "r g b y p o / g b y p o r / b y M o r g / y p o r g b / p o r g b y / o r g b y p",
                   [](auto& f, auto& r) { Swap(f, r, 2, 2, 2, 3); }, false},
        EffectCase{"marmalade",
                   "r g b y p o / g b y p o r / b y r% o r g / y p o B2 g b / p o r g b y / o r g b y p",
                   [](auto& f, auto& r) { Fire(f, r, 2, 2); }, false},
        EffectCase{"striped-pair",
                   "r g b y p o / g b y p o r / b y r- g| r g / y p o r g b / p o r g b y / o r g b y p",
                   [](auto& f, auto& r) { Swap(f, r, 2, 2, 2, 3); }, true},
        EffectCase{"package-pair",
                   "r g b y p o / g b y p o r / b y r* g* r g / y p o r g b / p o r g b y / o r g b y p",
                   [](auto& f, auto& r) { Swap(f, r, 2, 2, 2, 3); }, false},
        EffectCase{"bomb-and-striped",
                   "r g b y p o / g b y p o r / b y M g- r g / y p o r g b / p o r g b y / o r g b y p",
                   [](auto& f, auto& r) {
                       Swap(f, r, 2, 2, 2, 3);
                       // Runs a destroy step after the swap into the same report, so items the
                       // swap leaves marked go off within this case and are played together with
                       // it.
                       f.game->DestroyMarked(&r);
                   },
                   true},
        EffectCase{"boost-explode-area", kBoard,
                   [](auto& f, auto& r) {
                       ASSERT_TRUE(f.game->ApplyBoost(Kit::BoostType::ExplodeArea, Kit::CellOf(2, 2), &r));
                   },
                   false},
        EffectCase{"boost-bomb", kBoard,
                   [](auto& f, auto& r) {
                       ASSERT_TRUE(f.game->ApplyBoost(Kit::BoostType::Bomb, Kit::CellOf(3, 3), &r));
                   },
                   false},
        EffectCase{"pre-win", kBoard, [](auto& f, auto& r) { f.game->PreWinBonus(&r); }, true}),
    [](const auto& info) {
        // googletest allows only letters, digits and underscores in these names, so "striped-pair"
        // becomes "striped_pair".
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-')
                ch = '_';
        return n;
    });

} // namespace
