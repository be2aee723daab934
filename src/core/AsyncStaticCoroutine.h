// The static runner: routines that belong to no scene and keep running across scene loads.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "src/core/AsyncStaticCoroutineHost.h"
#include "src/core/CoroutineSettings.h"
#include "src/core/Map.h"

#include <functional>
#include <memory>

class AsyncStaticCoroutine {
public:
    // Runs the routine on the host and returns its handle; the callback runs once when it ends, is stopped,
    // or fails (a failure is logged first). Empty handle, no callback, when no application is running.
    static Engine::RoutineHandle StartAsyncCoroutine(Engine::Routine routine,
                                                     std::function<void()> finishedCallback = {});
    // Stops the routine early and calls its callback; a second stop of the same handle does nothing.
    static void StopAsyncCoroutine(const Engine::RoutineHandle& handle);

    // Empty until the first use, and again after the host object is gone (a new application).
    static inline Engine::Ref<AsyncStaticCoroutineHost> monoAsync;
    static inline Map<Engine::RoutineHandle, std::shared_ptr<CoroutineSettings>> mapCoroutineSettings;

private:
    static bool Inicialized();
};
