/*
 * Groups tests for three small helpers: searching the scene for components that implement an
 * interface, switching an object's active flag, and converting a 2D point to engine and screen
 * coordinates. Each test builds its own application and scene. The last one also changes the
 * console setting and screen size, which are static, and puts them back at the end.
 */
#include "src/core/FindInterfaces.h"
#include "src/core/MyVector2.h"
#include "src/core/SceneObjectExtensions.h"

#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Doesn't derive from Component, so the search has to discover the interface on each component at
// run time.
struct IResettable {
    virtual ~IResettable() = default;
    virtual void Reset() = 0;
};

struct Resettable : Component, IResettable {
    void Reset() override {}
};

TEST(FindInterfaces, FindsActiveAndInactiveImplementersInHierarchyOrderInTheActiveSceneOnly) {
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    auto* first = scene.CreateObject("first");
    auto* child = scene.CreateObject("child", first);
    auto* grandchild = scene.CreateObject("grandchild", child);
    auto* second = scene.CreateObject("second");
    auto* persistent = scene.CreateObject("persistent");
    // The components are added in the order c, d, a, b, while the expected result is a, b, c, d.
    // Only a walk of the hierarchy, parent before child and root after root, gives that order.
    IResettable* c = grandchild->AddComponent<Resettable>();
    IResettable* d = second->AddComponent<Resettable>();
    IResettable* a = first->AddComponent<Resettable>();
    IResettable* b = child->AddComponent<Resettable>();
    persistent->AddComponent<Resettable>();
    first->AddComponent<Component>();
    // Moves the object out of the active scene, so its Resettable must be missing from the result.
    DontDestroyOnLoad(persistent);
    // Also makes the grandchild inactive in the hierarchy, so both b and c test that inactive
    // objects are searched.
    child->SetActive(false);

    EXPECT_EQ(FindInterfaces::Find<IResettable>(), (std::vector<IResettable*>{a, b, c, d}));
}

TEST(SceneObjectExtensions, ChangesTheFlagOnlyWhenItDiffers) {
    TestApplication app;
    struct Counter : Component {
        int enables = 0;
        int disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    auto* object = app.Scenes().GetActiveScene().CreateObject("o");
    auto* counter = object->AddComponent<Counter>();
    // The object is already active, so this call changes nothing; the one enable counted below
    // comes from adding the component.
    SceneObjectExtensions::ActivateWhenNeeded(object, true);
    SceneObjectExtensions::ActivateWhenNeeded(object, false);
    SceneObjectExtensions::ActivateWhenNeeded(object, false);
    SceneObjectExtensions::ActivateWhenNeeded(nullptr, true);
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(counter->disables, 1);
    EXPECT_FALSE(object->activeSelf());
}

TEST(MyVector2, EngineVectorAndScreenPointThroughTheMainCamera) {
    Log::SetConsole(false);
    LogCapture capture;
    TestApplication app;
    MyVector2 point(1.5f, -2);
    EXPECT_EQ(point.GetEngineVector(), Vector2(1.5f, -2));
    // Without a camera the conversion returns zero and logs an error instead of failing.
    EXPECT_EQ(point.GetEngineVectorScreen(), Vector3::Zero());
    EXPECT_TRUE(capture.Has(LogLevel::Error, "No main camera to convert a world point to the screen"));

    Camera::SetScreenSize(1000, 1000);
    auto* camera = app.Scenes().GetActiveScene().CreateObject("Main Camera")->AddComponent<Camera>();
    // A half height of 5 units puts 10 units on 1000 pixels, or 100 pixels per unit, with the
    // origin at pixel 500. So x is 500 + 1.5 * 100 = 650 and y is 500 - 2 * 100 = 300.
    camera->orthographicSize = 5;
    Vector3 screen = point.GetEngineVectorScreen();
    EXPECT_FLOAT_EQ(screen.x, 650);
    EXPECT_FLOAT_EQ(screen.y, 300);
    Camera::SetScreenSize(1080, 1920);
    Log::SetConsole(true);
}

} // namespace
