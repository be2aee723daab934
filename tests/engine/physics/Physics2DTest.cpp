/*
 * Builds one small scene of five colliders and queries it through the static Physics2D calls: line
 * casts, point overlaps and the count of live colliders. Each test makes its own World, whose
 * constructor loads the scene, so the colliders are ready on the next line. The expected numbers
 * all follow from the positions and sizes set there.
 */
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/app/TestApplication.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"

using namespace Engine;

namespace {

// After construction items[0] to items[3] are Item1 to Item4 and items[4] is the Square. They are
// raw pointers that stay in the list even when their object is destroyed. The scene callback
// captures this, so a World must stay where it was built.
struct World {
    TestApplication app;
    std::vector<Collider2D*> items;
    World() {
        app.Scenes().AddScene("Physics", [this](Scene& scene) {
            // A row of items along x at 1, 2, 3, 4 (boxes and a circle), and one on another layer at 2.5.
            for (int i = 1; i <= 4; ++i) {
                SceneObject* o = scene.CreateObject("Item" + std::to_string(i));
                o->transform.localPosition = Vector3(static_cast<float>(i), 0, 0);
                Collider2D* c = nullptr;
                if (i == 3)
                    c = o->AddComponent<CircleCollider2D>();
                else
                    c = o->AddComponent<BoxCollider2D>();
                c->SetLayer("Item");
                items.push_back(c);
            }
            SceneObject* square = scene.CreateObject("Square");
            square->transform.localPosition = Vector3(2.5f, 0, 0);
            auto* s = square->AddComponent<BoxCollider2D>();
            // Spans x 2.4 to 2.6 and y -1.5 to 1.5, so it overlaps Item2's right edge and rises
            // above the unit boxes.
            s->size = {0.2f, 3};
            s->SetLayer("Square");
            items.push_back(s);
        });
        app.Scenes().LoadScene("Physics");
    }
};

} // namespace

TEST(Physics2DTest, LinecastHitsAreSortedByDistanceAndLimited) {
    World w;
    const int itemMask = LayerMask::GetMask({"Item"});
    // Cast from the far end backwards: hits must come nearest first, not in creation order.
    std::array<RaycastHit2D, 2> two{};
    // Four Items lie on this line, but the two-slot buffer caps the result. From x = 10 the first
    // faces met are Item4's at 4.5 (distance 5.5) and the circle's at 3.5.
    ASSERT_EQ(Physics2D::LinecastNonAlloc({10, 0}, {0, 0}, two, itemMask), 2);
    EXPECT_EQ(two[0].collider, w.items[3]);
    EXPECT_EQ(two[1].collider, w.items[2]);
    EXPECT_NEAR(two[0].distance, 10 - 4.5f, 1e-4);
    EXPECT_NEAR(two[1].point.x, 3.5f, 1e-4);

    const auto all = Physics2D::LinecastAll({0, 0}, {10, 0});
    ASSERT_EQ(all.size(), 5u);
    // Ordered by where the line enters: 0.5, 1.5, 2.4, 2.5, 3.5. The Square comes before Item3 by
    // only 0.1.
    const char* order[] = {"Item1", "Item2", "Square", "Item3", "Item4"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(all[i].collider->sceneObject()->name, order[i]) << i;

    EXPECT_EQ(Physics2D::LinecastAll({0, 0}, {10, 0}, LayerMask::GetMask({"Square"})).size(), 1u);
    // An unknown layer name adds nothing to the mask, so the cast hits nothing rather than
    // everything.
    EXPECT_TRUE(Physics2D::LinecastAll({0, 0}, {10, 0}, LayerMask::GetMask({"NoSuchLayer"})).empty());
    // A cast starting inside a collider hits it at distance 0.
    EXPECT_EQ(Physics2D::Linecast({2, 0.1f}, {2, 5}, itemMask).collider, w.items[1]);
    EXPECT_FLOAT_EQ(Physics2D::Linecast({2, 0.1f}, {2, 5}, itemMask).distance, 0);
    std::array<RaycastHit2D, 0> none{};
    EXPECT_EQ(Physics2D::LinecastNonAlloc({0, 0}, {10, 0}, none), 0);
}

TEST(Physics2DTest, OverlapPointRespectsLayersActivityAndScale) {
    World w;
    // x = 2.5 is exactly Item2's right edge, so the border counts as inside. The circle at 3 is
    // about 0.64 away, beyond its radius of 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0.4f}, LayerMask::GetMask({"Item"})), w.items[1]);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1.2f}), w.items[4]);
    EXPECT_EQ(Physics2D::OverlapPointAll({2.5f, 0.4f}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1.6f}), nullptr);

    // An inactive object and a disabled component each take a collider out of the queries.
    w.items[4]->sceneObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 1.2f}), nullptr);
    w.items[0]->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);

    w.items[3]->transform().localScale = Vector3(3, 3, 1); // item 4 grows to 3x3
    // Scaled by 3, the box reaches from 2.5 to 5.5 in x and up to 1.5 in y.
    EXPECT_EQ(Physics2D::OverlapPoint({5.4f, 1.4f}), w.items[3]);
    EXPECT_EQ(LayerMask::NameToLayer("Item"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
}

TEST(Physics2DTest, DestroyedCollidersLeaveTheQueries) {
    // The count is shared by the whole process, so the test compares against its starting value
    // instead of zero.
    const std::size_t before = Physics2D::ColliderCount();
    {
        World w;
        EXPECT_EQ(Physics2D::ColliderCount(), before + 5);
        DestroyImmediate(w.items[0]->sceneObject());
        EXPECT_EQ(Physics2D::ColliderCount(), before + 4);
    }
    EXPECT_EQ(Physics2D::ColliderCount(), before);
}
