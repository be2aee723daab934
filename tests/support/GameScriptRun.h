// Runs one script of data/scripts on a fresh application with the virtual clock, rendered off screen at
// 540x960, as the e2e tests drive the game: by default the game's own scenes from the launch scene on.
// Returns the failure text, empty when the script passed.
#pragma once

#include "app/scenes/GameScene.h"
#include "engine/app/Application.h"
#include "engine/driver/Script.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/present/Presenter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "src/scenes/GameScenes.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace TestSupport {

struct GameScriptRun {
    std::string script; // a file name in data/scripts
    std::filesystem::path screenshots;
    std::function<void(Engine::SceneManager&)> addScenes; // default: the game's scenes, with the bot
    std::function<void()> afterLoad;   // after the first scene loads, before the first frame
    std::function<void()> onGameScene; // once, in the first frame the map and levels scene is up
    // After a script that passed, the HUD's balance must come to show this within ten seconds of game time.
    std::string hudBalance;
    double gameSeconds = 600; // the script fails when it runs longer
    int waitForWebMs = 0;     // real time given to the server each frame
};

inline std::string RunGameScript(const GameScriptRun& run) {
    auto steps = Engine::Script::Load((RepoRoot() / "data" / "scripts" / run.script).string());
    if (!steps)
        return "script does not parse: " + steps.ErrorText();
    Engine::SdlRenderOptions options;
    options.width = 540;
    options.height = 960;
    options.fontDir = (RepoRoot() / "data" / "fonts").string();
    auto device = Engine::SdlRenderDevice::Create(options);
    if (!device)
        return "no off-screen frame";
    Engine::Application app(std::make_unique<Engine::VirtualClock>());
    Engine::Camera::SetScreenSize(options.width, options.height);
    Engine::Presenter presenter(app, *device);
    if (run.addScenes)
        run.addScenes(app.Scenes());
    else
        Tovaro::RegisterGameScenes(app.Scenes(), {.devTools = true});
    Engine::ScriptDriver driver(app, presenter, *steps, run.screenshots.string());
    driver.languageCheck = Tovaro::App::GameScene::ShownInLanguage;
    app.Scenes().LoadScene(0);
    if (run.afterLoad)
        run.afterLoad();
    const int frames = static_cast<int>(run.gameSeconds * 60);
    bool gameSceneSeen = false;
    for (int frame = 0; frame < frames && !driver.Finished(); ++frame) {
        Engine::WebRequest::WaitForActivity(run.waitForWebMs);
        app.Step(1.0f / 60);
        if (!gameSceneSeen && app.Scenes().GetActiveScene().name() == Tovaro::kGameScene) {
            gameSceneSeen = true;
            if (run.onGameScene)
                run.onGameScene();
        }
    }
    if (!driver.Finished())
        return "still running after " + std::to_string(static_cast<int>(run.gameSeconds)) + " s of game time";
    if (!driver.Passed())
        return driver.Failure();
    if (run.hudBalance.empty())
        return "";
    std::string shown;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Engine::SceneObject* label = app.Scenes().GetActiveScene().FindByPath("PointsHud/Gems");
        shown = label ? Engine::ScriptDriver::ShownText(label).value_or("") : "(no label)";
        if (shown == run.hudBalance)
            return "";
        Engine::WebRequest::WaitForActivity(run.waitForWebMs);
        app.Step(1.0f / 60);
    }
    return "the HUD's balance shows " + shown + ", not " + run.hudBalance;
}

} // namespace TestSupport
