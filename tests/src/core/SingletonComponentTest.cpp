/*
 * Checks two singleton bases with components living in a TestApplication. With the persistent base
 * the first instance to register keeps the place, moves to the persistent scene and outlives scene
 * loads, while a later one is refused and loses its object. With the plain base the latest
 * registration wins. Destroyed objects are checked after a Step.
 */
#include "src/core/SingletonComponent.h"
#include "src/core/PersistentSingletonComponent.h"

#include "engine/app/TestApplication.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Stands in for a service such as the connectivity watcher: it registers itself when created.
class Watcher : public Velmaro::Singleton::PersistentSingletonComponent<Watcher> {
public:
    bool registered = false;
    // Keeps the answer from StartSingleton so a test can see whether this instance was accepted.
    void Awake() override { registered = StartSingleton(this); }
};

class Plain : public Velmaro::Singleton::SingletonComponent<Plain> {};

TEST(PersistentSingleton, SecondInstanceDestroysItsOwnObjectAndTheFirstSurvivesLoads) {
    TestApplication app;
    app.Scenes().AddScene("Map", [](Scene&) {});
    auto& scene = app.Scenes().GetActiveScene();
    auto* first = scene.CreateObject("CheckConnection")->AddComponent<Watcher>();
    SceneObject* secondObject = scene.CreateObject("CheckConnection (2)");
    // The Ref turns false once the object is destroyed; the raw pointer would dangle and could not
    // be tested.
    Ref<SceneObject> second = secondObject->GetRef();
    auto* duplicate = secondObject->AddComponent<Watcher>();

    EXPECT_TRUE(first->registered);
    // Read before the step, while the refused component can still be accessed.
    EXPECT_FALSE(duplicate->registered);
    EXPECT_EQ(Watcher::Instance.Get(), first);
    app.Step(0.1f);
    EXPECT_FALSE(second);

    app.Scenes().LoadScene("Map");
    EXPECT_EQ(Watcher::Instance.Get(), first);
    EXPECT_EQ(first->sceneObject()->scene(), &app.Scenes().PersistentScene());
}

TEST(PersistentSingleton, AfterTheInstanceIsDestroyedANewOneRegisters) {
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    auto* first = scene.CreateObject("a")->AddComponent<Watcher>();
    Destroy(first->sceneObject());
    // From here on "first" points to a destroyed component and must not be used.
    app.Step(0.1f);
    EXPECT_FALSE(Watcher::Instance);
    auto* next = app.Scenes().GetActiveScene().CreateObject("b")->AddComponent<Watcher>();
    EXPECT_TRUE(next->registered);
    EXPECT_EQ(Watcher::Instance.Get(), next);
}

TEST(Singleton, NoInstanceGivesFalseOtherwiseTheLatestWins) {
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    auto* a = scene.CreateObject("a")->AddComponent<Plain>();
    auto* b = scene.CreateObject("b")->AddComponent<Plain>();
    // Registering null is refused.
    EXPECT_FALSE(a->StartSingleton(nullptr));
    EXPECT_TRUE(a->StartSingleton(a));
    EXPECT_TRUE(b->StartSingleton(b));
    EXPECT_EQ(Plain::Instance.Get(), b);
}

} // namespace
