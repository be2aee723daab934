// Runs one script of data/scripts on a fresh application with the virtual clock, rendered off screen at
// 540x960, as the e2e tests drive the game; returns the failure text, empty when the script passed.
#pragma once

#include "engine/app/Application.h"
#include "engine/driver/Script.h"
#include "engine/driver/ScriptDriver.h"
#include "engine/platform/SdlRenderDevice.h"
#include "engine/present/Presenter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/web/WebRequest.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace TestSupport {

struct GameScriptRun {
    std::string script; // a file name in data/scripts
    std::filesystem::path screenshots;
    std::function<void(Engine::SceneManager&)> addScenes;
    std::function<void()> afterLoad; // after the first scene loads, before the first frame
    double gameSeconds = 600;        // the script fails when it runs longer
    int waitForWebMs = 0;            // real time given to the server each frame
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
    run.addScenes(app.Scenes());
    Engine::ScriptDriver driver(app, presenter, *steps, run.screenshots.string());
    app.Scenes().LoadScene(0);
    if (run.afterLoad)
        run.afterLoad();
    const int frames = static_cast<int>(run.gameSeconds * 60);
    for (int frame = 0; frame < frames && !driver.Finished(); ++frame) {
        Engine::WebRequest::WaitForActivity(run.waitForWebMs);
        app.Step(1.0f / 60);
    }
    if (!driver.Finished())
        return "still running after " + std::to_string(static_cast<int>(run.gameSeconds)) + " s of game time";
    return driver.Passed() ? "" : driver.Failure();
}

} // namespace TestSupport
