// The bookkeeping of one routine on the static runner: its handle, its finished callback and whether it
// ended.
#pragma once

#include "engine/routine/Routine.h"

#include <functional>

class CoroutineSettings {
public:
    explicit CoroutineSettings(std::function<void()> finishedCallback = {})
        : finishedCallback(std::move(finishedCallback)) {}

    std::function<void()> finishedCallback;
    Engine::RoutineHandle coroutine;

    bool isFnished() const { return finished; }

    // Marks the routine finished and calls the callback; only the first call does anything, so that a
    // routine stopped while it runs is not reported twice.
    void Finished();

private:
    bool finished = false;
};
