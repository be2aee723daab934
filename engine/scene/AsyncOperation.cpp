/*
 * Records the outcome of a load in a state that copies of the operation share, and runs the
 * waiting callbacks when it completes.
 */
#include "engine/scene/AsyncOperation.h"

#include "engine/log/Log.h"

#include <exception>
#include <string>

namespace Engine {

AsyncOperation::AsyncOperation() : state(std::make_shared<State>()) {}

void AsyncOperation::OnCompleted(std::function<void()> callback) {
    if (!callback)
        return;
    if (state->done)
        callback();
    else
        state->completed.push_back(std::move(callback));
}

void AsyncOperation::Cancel() {
    if (!state->done)
        Complete(true);
}

void AsyncOperation::Complete(bool failedLoad) {
    state->failed = failedLoad;
    state->done = true;
    if (!failedLoad)
        state->progress = 1;
    // Moved out after done is set, so a callback that calls OnCompleted has its new callback run
    // at once instead of growing the list being walked.
    auto callbacks = std::move(state->completed);
    state->completed.clear();
    for (auto& callback : callbacks) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in scene load callback: ") + e.what());
        }
    }
}

} // namespace Engine
