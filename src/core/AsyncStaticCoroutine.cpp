#include "src/core/AsyncStaticCoroutine.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"

#include <exception>
#include <string>

namespace {

void CallFinished(CoroutineSettings& settings) {
    try {
        settings.Finished();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Exception in a routine's finished callback: ") + e.what());
    }
}

Engine::Routine RunThenFinish(Engine::Routine routine, std::shared_ptr<CoroutineSettings> settings) {
    // A failing routine still ends: its callback must run, or a caller waiting on it would wait forever.
    try {
        co_await routine;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Engine::Log::Error("Exception in routine: unknown exception");
    }
    CallFinished(*settings);
    AsyncStaticCoroutine::mapCoroutineSettings.RemoveReverse(settings);
}

} // namespace

bool AsyncStaticCoroutine::Inicialized() {
    if (monoAsync)
        return true;
    // Entries of a previous host belong to routines that died with it.
    mapCoroutineSettings.Clear();
    Engine::SceneObject* host = Engine::CreateObject("AsyncStaticCoroutine");
    if (!host)
        return false;
    Engine::DontDestroyOnLoad(host);
    monoAsync = host->AddComponent<AsyncStaticCoroutineHost>();
    return static_cast<bool>(monoAsync);
}

Engine::RoutineHandle AsyncStaticCoroutine::StartAsyncCoroutine(Engine::Routine routine,
                                                                std::function<void()> finishedCallback) {
    if (!Inicialized())
        return {};
    auto settings = std::make_shared<CoroutineSettings>(std::move(finishedCallback));
    Engine::RoutineHandle handle = monoAsync->StartRoutine(RunThenFinish(std::move(routine), settings));
    settings->coroutine = handle;
    // A routine that ended before its first wait has already reported; recording it now would leave a
    // stale entry that a later stop would report a second time.
    if (handle && !settings->isFnished())
        mapCoroutineSettings.Add(handle, settings);
    return handle;
}

void AsyncStaticCoroutine::StopAsyncCoroutine(const Engine::RoutineHandle& handle) {
    if (monoAsync)
        monoAsync->StopRoutine(handle);
    if (!mapCoroutineSettings.Forward.Contains(handle))
        return;
    std::shared_ptr<CoroutineSettings> settings = mapCoroutineSettings.Forward[handle];
    mapCoroutineSettings.RemoveForward(handle);
    CallFinished(*settings);
}
