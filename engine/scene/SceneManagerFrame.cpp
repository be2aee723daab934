/*
 * Runs one hook over the live components for each frame phase or application event. Updates and
 * broadcasts walk the registry by index, while RunStarts drains the queue that Refresh fills when
 * a component goes live unstarted. Both raise iterating, which keeps registry slots in place and
 * makes LoadScene wait.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/SceneHooks.h"

// The per-frame passes over live components: Start, the updates and the application broadcasts.
namespace Engine {

template <class Hook> void SceneManager::ForEachLive(const char* hookName, Hook hook, bool startedOnly) {
    ++iterating;
    // Components added during the pass wait for the next one.
    size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        // Read afresh on each step: a hook may have emptied this slot, or grown the vector and
        // moved its storage.
        Component* c = behaviours[i];
        if (!c || !c->live || (startedOnly && !c->started))
            continue;
        try {
            hook(c);
        } catch (...) {
            SceneHooks::ReportError(hookName, c);
        }
    }
    --iterating;
}

void SceneManager::RunStarts() {
    ++iterating;
    for (int round = 0; round < SceneHooks::maxRounds && !pendingStart.empty(); ++round) {
        auto batch = std::move(pendingStart);
        pendingStart.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            // A component disabled before its Start is dropped here and queued again by Refresh
            // when re-enabled. One queued twice is stopped by started.
            if (!c || !c->live || c->started)
                continue;
            // Set before the call, so a Start that throws is not repeated.
            c->started = true;
            SceneHooks::Guarded("Start", c, [&] { c->Start(); });
        }
    }
    --iterating;
}

void SceneManager::RunFixedUpdate() {
    ForEachLive(
        "FixedUpdate", [](Component* c) { c->FixedUpdate(); }, true);
}

void SceneManager::RunUpdate() {
    ForEachLive(
        "Update", [](Component* c) { c->Update(); }, true);
}

void SceneManager::RunLateUpdate() {
    ForEachLive(
        "LateUpdate", [](Component* c) { c->LateUpdate(); }, true);
}

void SceneManager::BroadcastPause(bool paused) {
    // Passing false also reaches live components whose Start has not run yet.
    ForEachLive(
        "OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); }, false);
}

void SceneManager::BroadcastFocus(bool focused) {
    ForEachLive(
        "OnApplicationFocus", [focused](Component* c) { c->OnApplicationFocus(focused); }, false);
}

void SceneManager::BroadcastQuit() {
    ForEachLive(
        "OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); }, false);
}

} // namespace Engine
