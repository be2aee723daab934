#include "src/shell/Launcher.h"

#include "engine/app/TestApplication.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tovaro::Shell::Launcher;

namespace {

class LauncherTest : public ::testing::Test {
protected:
    Engine::TestApplication app;
    Engine::LogCapture log;
    std::vector<std::string> ran;
    bool updateChecked = false;
    std::string nextScene = "main";
    std::vector<std::function<Engine::Routine()>> steps;

    void SetUp() override {
        app.Scenes().AddScene("Launch", [this](Engine::Scene& scene) {
            auto* launcher = scene.CreateObject("Launcher")->AddComponent<Launcher>();
            launcher->nextScene = nextScene;
            launcher->startSteps = steps;
        });
        app.Scenes().AddScene("main", [](Engine::Scene& scene) { scene.CreateObject("StartScreen"); });
    }

    std::string Active() { return app.Scenes().GetActiveScene().name(); }

    static Engine::Routine Step(std::vector<std::string>& ran, std::string name) {
        ran.push_back(name + " begin");
        Engine::NextFrame next;
        co_await next;
        ran.push_back(name + " end");
    }
    static Engine::Routine Hold(const bool& done) {
        Engine::WaitUntil until([&done] { return done; });
        co_await until;
    }
};

} // namespace

TEST_F(LauncherTest, WithoutStepsTheNextSceneOpensAfterTheFirstFrame) {
    app.Scenes().LoadScene("Launch");
    EXPECT_EQ(Active(), "Launch");
    app.Step(1.0f / 60);
    EXPECT_EQ(Active(), "main");
    EXPECT_NE(app.Scenes().GetActiveScene().FindObject("StartScreen"), nullptr);
}

TEST_F(LauncherTest, StepsRunOneAfterAnotherBeforeTheNextScene) {
    steps = {[this] { return Step(ran, "update"); }, [this] { return Step(ran, "country"); }};
    app.Scenes().LoadScene("Launch");
    app.StepFrames(10, 1.0f / 60);
    EXPECT_EQ(ran, (std::vector<std::string>{"update begin", "update end", "country begin", "country end"}));
    EXPECT_EQ(Active(), "main");
}

TEST_F(LauncherTest, ARunningStepHoldsTheLauncher) {
    steps = {[this] { return Hold(updateChecked); }};
    app.Scenes().LoadScene("Launch");
    app.StepFrames(120, 1.0f / 60);
    EXPECT_EQ(Active(), "Launch");
    updateChecked = true;
    app.StepFrames(3, 1.0f / 60);
    EXPECT_EQ(Active(), "main");
}

TEST_F(LauncherTest, AnUnknownNextSceneIsLoggedAndTheLaunchSceneStays) {
    nextScene = "Nowhere";
    app.Scenes().LoadScene("Launch");
    app.StepFrames(5, 1.0f / 60);
    EXPECT_EQ(Active(), "Launch");
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error,
                        "Scene \"Nowhere\" couldn't be loaded because it is not in the build list"));
}
