/*
 * Checks how Camera maps between world and screen points, and which camera Camera::main() picks as
 * objects are switched off and destroyed. Both tests build their own TestApplication and add
 * cameras to its active scene. The screen size is static on Camera, so the mapping test sets it
 * first and sets another one at its end.
 */
#include "engine/scene/Camera.h"
#include "engine/app/TestApplication.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(Camera, WorldAndScreenPointsRoundTrip) {
    TestApplication app;
    Camera::SetScreenSize(1000, 2000);
    auto* object = app.Scenes().GetActiveScene().CreateObject("Main Camera");
    object->transform.localPosition = {3, 4, -10};
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = 5; // 10 units tall, 5 wide on a 1:2 screen

    struct Row {
        Vector3 world;
        Vector3 screen;
    };
    // 2000 pixels over 10 units give 200 pixels per unit. World x 4 is 1 unit right of the
    // camera's 3, so screen x is 500 + 200 = 700. Screen z is the depth from the camera, 0 - (-10)
    // = 10.
    const Row rows[] = {
        {{3, 4, 0}, {500, 1000, 10}},     // the centre
        {{0.5f, -1, 0}, {0, 0, 10}},      // bottom-left corner
        {{5.5f, 9, 0}, {1000, 2000, 10}}, // top-right corner
        {{4, 4, 0}, {700, 1000, 10}},
    };
    for (const Row& r : rows) {
        Vector3 s = camera->WorldToScreenPoint(r.world);
        EXPECT_NEAR(s.x, r.screen.x, 1e-3) << r.world.x << "," << r.world.y;
        EXPECT_NEAR(s.y, r.screen.y, 1e-3) << r.world.x << "," << r.world.y;
        EXPECT_NEAR(s.z, r.screen.z, 1e-3);
        Vector3 w = camera->ScreenToWorldPoint(r.screen);
        EXPECT_NEAR(w.x, r.world.x, 1e-3);
        EXPECT_NEAR(w.y, r.world.y, 1e-3);
    }
    Camera::SetScreenSize(1080, 1920);
}

TEST(Camera, MainIsTheFirstEnabledMainCamera) {
    TestApplication app;
    auto& scene = app.Scenes().GetActiveScene();
    EXPECT_EQ(Camera::main(), nullptr);
    auto* ui = scene.CreateObject("UI Camera")->AddComponent<Camera>();
    ui->isMain = false;
    auto* game = scene.CreateObject("Main Camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), game);
    game->sceneObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    game->sceneObject()->SetActive(true);
    Destroy(game->sceneObject());
    // Destroy takes effect at the end of a frame, so one has to run before the check.
    app.Step(0.1f);
    EXPECT_EQ(Camera::main(), nullptr) << "a destroyed camera is gone";
}

} // namespace
