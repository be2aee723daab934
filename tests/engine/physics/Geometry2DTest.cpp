/*
 * Checks whether points lie in boxes and circles, and how far along a segment it first meets a
 * shape, as a fraction of its length from the start. A box is written as centre, size and angle in
 * degrees.
 */
#include "engine/physics/Geometry2D.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Geometry2DTest, PointInBoxAndCircleIncludingEdgesAndRotation) {
    // Spans x 1 to 3 and y -1 to 3; points on its edges and corners count as inside.
    const Box2D box{{2, 1}, {2, 4}, 0};
    struct Row {
        Vector2 p;
        bool inBox;
    } rows[] = {{{2, 1}, true}, {{3, 3}, true}, {{3.01f, 1}, false}, {{2, -1.01f}, false}, {{1, -1}, true}};
    for (const Row& r : rows)
        EXPECT_EQ(Geometry2D::Contains(box, r.p), r.inBox) << r.p.x << "," << r.p.y;

    // Turned a quarter, the tall box lies flat.
    const Box2D turned{{0, 0}, {1, 4}, 90};
    // The 1 by 4 box now reaches 2 along x and only 0.5 along y.
    EXPECT_TRUE(Geometry2D::Contains(turned, {1.9f, 0}));
    EXPECT_FALSE(Geometry2D::Contains(turned, {0, 1.9f}));

    const Circle2D circle{{0, 0}, 1};
    // On the edge: 0.36 + 0.64 = 1.
    EXPECT_TRUE(Geometry2D::Contains(circle, {0.6f, 0.8f}));
    EXPECT_FALSE(Geometry2D::Contains(circle, {0.8f, 0.8f}));
}

TEST(Geometry2DTest, SegmentEntryFractions) {
    const Box2D box{{5, 0}, {2, 2}, 0};
    auto t = Geometry2D::SegmentEntry(box, {0, 0}, {10, 0});
    ASSERT_TRUE(t);
    // The box begins at x = 4, so 4 / 10 = 0.4.
    EXPECT_NEAR(*t, 0.4f, 1e-5);
    EXPECT_FALSE(Geometry2D::SegmentEntry(box, {0, 2}, {10, 2.5f}));
    EXPECT_FALSE(Geometry2D::SegmentEntry(box, {0, 0}, {3.9f, 0}));      // stops short
    EXPECT_FLOAT_EQ(*Geometry2D::SegmentEntry(box, {5, 0}, {10, 0}), 0); // starts inside
    // Diagonal through a corner region.
    auto d = Geometry2D::SegmentEntry(box, {3, -2}, {7, 2});
    ASSERT_TRUE(d);
    // Enters at the corner (4, -1), a quarter of the way from (3, -2) to (7, 2).
    EXPECT_NEAR(*d, 0.25f, 1e-5);

    const Circle2D circle{{0, 5}, 1};
    auto c = Geometry2D::SegmentEntry(circle, {0, 0}, {0, 10});
    ASSERT_TRUE(c);
    EXPECT_NEAR(*c, 0.4f, 1e-5);
    EXPECT_FALSE(Geometry2D::SegmentEntry(circle, {2, 0}, {2, 10}));
    EXPECT_FALSE(Geometry2D::SegmentEntry(circle, {0, 0}, {0, 3}));
    EXPECT_FALSE(Geometry2D::SegmentEntry(circle, {0, 0}, {0, 0})); // a zero-length segment outside
}
