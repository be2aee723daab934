// Runs routines: starts them, resumes each in its frame phase, stops them by handle or by owner.
#pragma once

#include "engine/routine/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Clock;

namespace detail {

enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, FixedUpdate, Poll };

struct RoutineTask {
    uint64_t id = 0;
    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    RoutineCoroutine root;
    RoutineCoroutine leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    int waitFrame = 0;
    uint64_t waitTick = 0;
    std::function<bool()> poll;
    bool running = false;
    bool finished = false; // the root returned or threw
    bool stopped = false;  // stop requested or done: never resumed again
};

} // namespace detail

class RoutineRunner {
public:
    explicit RoutineRunner(Clock& clock);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait. The handle is empty for an empty routine.
    RoutineHandle Start(Routine routine, Component* owner = nullptr);
    // A routine that stops itself runs on to its next wait and is then discarded.
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    size_t RunningCount() const;
    // True while a routine of this runner executes.
    bool IsResuming() const { return resuming > 0; }

    // Frame phases, called by the application in its documented order.
    void ResumeFrame();       // seconds, real-time seconds, next frame, conditions, operations
    void ResumeFixedUpdate(); // after each fixed step
    void ResumeEndOfFrame();  // after rendering

    // Used by the awaitables.
    void SetWait(detail::RoutineTask& task, detail::WaitKind kind, double seconds = 0,
                 std::function<bool()> poll = {});

private:
    template <class Ready> void ResumeWhere(Ready ready);
    void Resume(detail::RoutineTask& task);
    void AfterRun(detail::RoutineTask& task);
    void Discard(detail::RoutineTask& task);
    void Compact();

    Clock& clock;
    std::vector<std::shared_ptr<detail::RoutineTask>> tasks;
    uint64_t nextId = 1;
    uint64_t tick = 1;
    int resuming = 0;
};

} // namespace Engine
