// A scene load in progress: progress, completion and the hold on activation; awaitable from a routine.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class AsyncOperation {
public:
    AsyncOperation();

    // 0 when requested, 0.9 when loaded and waiting for activation, 1 when done.
    float progress() const { return state->progress; }
    bool isDone() const { return state->done; }
    bool IsDone() const { return state->done; }
    // A load that could not start (unknown scene, index out of range) is done at once and failed.
    bool failed() const { return state->failed; }
    // While false, the load stops at 0.9 and the active scene stays; setting it true lets it finish.
    bool allowSceneActivation() const { return state->allowActivation; }
    void SetAllowSceneActivation(bool value) { state->allowActivation = value; }
    // Called once when the operation is done (at once if it already is).
    void OnCompleted(std::function<void()> callback);
    // Drops a load that has not activated yet: it ends failed, never activates, and no longer holds the
    // loads behind it (a held load whose owner went away would hold them for good). A finished one stays.
    void Cancel();

private:
    friend class SceneManager;
    struct State {
        float progress = 0;
        bool done = false;
        bool failed = false;
        bool allowActivation = true;
        int buildIndex = -1;
        std::vector<std::function<void()>> completed;
    };
    void Complete(bool failedLoad);
    std::shared_ptr<State> state;
};

} // namespace Engine
