/*
 * Checks how UI rectangles are placed, from bare arithmetic up to a built scene. The first two
 * tests pass plain numbers to the static functions Resolve and ScaleFor and need no scene. The
 * last builds a canvas, a panel and a child, then reads the child back in canvas units and in
 * screen pixels. Y grows upwards, so anchor (1, 1) is the top-right corner and a rectangle's x and
 * y are its bottom-left.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "tests/engine/support/PresentFixture.h"

using namespace Engine;

TEST(RectTransformTest, ResolvesAnchorsPivotPositionSizeAndScale) {
    // The origin is off zero and the sides differ, so a forgotten offset or a swapped axis changes
    // the result.
    const UiRect parent{100, 200, 400, 300};
    // With stretched anchors, size is added to the anchored span: in "stretch with insets" the
    // width is 400 - 30 = 370, the pivot lands at 100 + 200 + 5 = 305, and x is 305 - 370 / 2 =
    // 120. The parent scale shrinks position and size but not the parent rectangle, which is taken
    // as already scaled.
    struct Row {
        const char* name;
        Vector2 aMin, aMax, pivot, pos, size, parentScale, ownScale;
        UiRect expected;
    } rows[] = {
        {"centred fixed size",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {1, 1},
         {1, 1},
         {250, 325, 100, 50}},
        {"offset from centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, -20},
         {100, 50},
         {1, 1},
         {1, 1},
         {260, 305, 100, 50}},
        {"bottom-left corner pivot",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {20, 30},
         {1, 1},
         {1, 1},
         {105, 205, 20, 30}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 30}, {1, 1}, {1, 1}, {480, 470, 20, 30}},
        {"stretch with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {5, 0},
         {-30, -40},
         {1, 1},
         {1, 1},
         {120, 220, 370, 260}},
        {"horizontal stretch, fixed height at top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -10},
         {0, 60},
         {1, 1},
         {1, 1},
         {100, 430, 400, 60}},
        {"own scale about the pivot",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {1, 1},
         {2, 2},
         {200, 300, 200, 100}},
        {"parent scale scales offsets",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {10, 10},
         {100, 50},
         {0.5f, 0.5f},
         {1, 1},
         {305, 355, 50, 25}},
    };
    for (const Row& r : rows) {
        const UiRect got =
            RectTransform::Resolve(parent, r.aMin, r.aMax, r.pivot, r.pos, r.size, r.parentScale, r.ownScale);
        EXPECT_NEAR(got.x, r.expected.x, 1e-3) << r.name;
        EXPECT_NEAR(got.y, r.expected.y, 1e-3) << r.name;
        EXPECT_NEAR(got.w, r.expected.w, 1e-3) << r.name;
        EXPECT_NEAR(got.h, r.expected.h, 1e-3) << r.name;
    }
}

// Match 0 follows the width (1440 / 720 = 2) and match 1 the height (1280 / 1280 = 1). Halfway
// gives the geometric mean, sqrt(2 * 1), not the average 1.5.
TEST(RectTransformTest, CanvasScalesTheReferenceResolutionToTheScreen) {
    struct Row {
        Vector2 screen, reference;
        float match, scale;
    } rows[] = {
        {{720, 1280}, {720, 1280}, 0.5f, 1},
        {{360, 640}, {720, 1280}, 0.5f, 0.5f},
        {{1440, 1280}, {720, 1280}, 0, 2},
        {{1440, 1280}, {720, 1280}, 1, 1},
        {{1440, 1280}, {720, 1280}, 0.5f, std::sqrt(2.0f)},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(Canvas::ScaleFor(r.screen, r.reference, r.match), r.scale, 1e-4)
            << r.screen.x << "x" << r.screen.y << " match " << r.match;
}

TEST(RectTransformTest, NestedRectanglesResolveThroughTheirParents) {
    TestSupport::PresentFixture f(360, 640); // half the reference: scale 0.5
    RectTransform* inner = nullptr;
    f.Load([&](Scene& scene) {
        Canvas* canvas = UiFactory::CreateCanvas(scene, "Canvas");
        SceneObject* panel = UiFactory::CreateRect(canvas->sceneObject(), "Panel");
        panel->GetComponent<RectTransform>()->Stretch(20, 20, 100, 100); // 680 x 1080 at (20,100)
        SceneObject* child = UiFactory::CreateRect(panel, "Child");
        inner = child->GetComponent<RectTransform>();
        // The first argument sets the pivot as well as the anchor: the child's bottom-right corner
        // sits 10 left of and 10 above the panel's.
        inner->Place({1, 0}, {-10, 10}, {100, 40});
    });
    const UiRect r = inner->CanvasRect();
    EXPECT_NEAR(r.x, 700 - 10 - 100, 1e-3);
    EXPECT_NEAR(r.y, 100 + 10, 1e-3);
    EXPECT_NEAR(r.w, 100, 1e-3);
    EXPECT_NEAR(inner->GetCanvas()->CanvasToScreen(r.Center()).x, (590 + 50) * 0.5f, 1e-3);
}
