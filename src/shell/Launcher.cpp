#include "src/shell/Launcher.h"

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneManager.h"

namespace Tovaro::Shell {

void Launcher::Awake() {
    StartRoutine(Initialize());
}

Engine::Routine Launcher::Initialize() {
    for (const auto& step : startSteps) {
        if (!step)
            continue;
        // Awaitables are named locals: temporaries with destructors inside co_await are miscompiled by
        // GCC 12 (destroyed twice).
        Engine::Routine running = step();
        co_await running;
    }
    auto* scenes = Engine::SceneManager::Current();
    if (!scenes)
        co_return;
    // An unknown name is logged by the scene manager and leaves the launch scene where it is.
    Engine::AsyncOperation loading = scenes->LoadSceneAsync(nextScene);
    co_await loading;
}

} // namespace Tovaro::Shell
