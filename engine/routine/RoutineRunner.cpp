/*
 * Runs coroutines as tasks that are resumed phase by phase. Start takes over a coroutine's frame
 * and runs it to its first wait, where the awaiter calls SetWait to record on the task what it
 * waits for, and control returns to the runner. The phase methods pass a readiness test to
 * ResumeWhere, which resumes the innermost coroutine of each task that passes. Stopping a task
 * destroys its frame at once unless it is executing; then that happens when it next suspends. Task
 * entries are removed only while nothing is resuming.
 */
#include "engine/routine/RoutineRunner.h"

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <string>

namespace Engine {

using detail::RoutineTask;
using detail::WaitKind;

namespace {
// Float frame deltas summed in double land a hair off exact seconds; a wait of 0.5 s at 0.1 s per frame
// must still end on the fifth frame.
constexpr double timeSlack = 1e-6;

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
} // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle)
        handle.destroy();
}

// An empty or already finished child is not run; await_resume follows directly and still rethrows
// an exception a finished child stored.
bool Routine::NestedAwaiter::await_ready() const noexcept {
    return !child || child.done();
}

// The child joins the parent's task and becomes its leaf, so a wait inside the child later resumes
// the child, not the parent. Returning its handle starts it straight away.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(detail::RoutineCoroutine parent) noexcept {
    auto& promise = child.promise();
    promise.task = parent.promise().task;
    promise.continuation = parent;
    promise.task->leaf = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    if (child && child.promise().exception)
        std::rethrow_exception(child.promise().exception);
}

// A nested routine makes its parent the leaf again and continues it within the same resumption. A
// root has no continuation: it marks the task finished and gives control back to Resume, its frame
// kept so that AfterRun can still read the exception.
std::coroutine_handle<> detail::FinalAwaiter::await_suspend(RoutineCoroutine h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    promise.task->finished = true;
    return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
    auto t = task.lock();
    return t && !t->stopped;
}

void WaitForSeconds::await_suspend(detail::RoutineCoroutine h) const {
    auto& task = *h.promise().task;
    task.runner->SetWait(task, WaitKind::Seconds, seconds);
}

void WaitForSecondsRealtime::await_suspend(detail::RoutineCoroutine h) const {
    auto& task = *h.promise().task;
    task.runner->SetWait(task, WaitKind::Realtime, seconds);
}

void NextFrame::await_suspend(detail::RoutineCoroutine h) const {
    auto& task = *h.promise().task;
    task.runner->SetWait(task, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(detail::RoutineCoroutine h) const {
    auto& task = *h.promise().task;
    task.runner->SetWait(task, WaitKind::EndOfFrame);
}

void WaitForFixedUpdate::await_suspend(detail::RoutineCoroutine h) const {
    auto& task = *h.promise().task;
    task.runner->SetWait(task, WaitKind::FixedUpdate);
}

void WaitUntil::await_suspend(detail::RoutineCoroutine h) {
    auto& task = *h.promise().task;
    task.runner->SetWait(task, WaitKind::Poll, 0, condition);
}

void WaitWhile::await_suspend(detail::RoutineCoroutine h) {
    auto& task = *h.promise().task;
    task.runner->SetWait(task, WaitKind::Poll, 0, [c = condition] { return !c(); });
}

void detail::WaitOnPoll(RoutineCoroutine h, std::function<bool()> isDone) {
    auto& task = *h.promise().task;
    task.runner->SetWait(task, WaitKind::Poll, 0, std::move(isDone));
}

RoutineRunner::RoutineRunner(Clock& clock) : clock(clock) {}

RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner) {
    auto coroutine = routine.Release();
    if (!coroutine)
        return {};
    auto task = std::make_shared<RoutineTask>();
    task->id = nextId++;
    task->runner = this;
    task->owner = owner;
    task->root = coroutine;
    task->leaf = coroutine;
    coroutine.promise().task = task.get();
    // Listed before the first run, so a StopAll or StopAllOwnedBy called from the routine's own
    // body finds it.
    tasks.push_back(task);
    RoutineHandle handle(task, task->id);
    Resume(*task);
    return handle;
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    auto task = handle.task.lock();
    if (!task || task->runner != this || task->stopped)
        return;
    task->stopped = true;
    // A routine that stops itself is still executing in its frame, so only the flag is set and
    // AfterRun discards it once it suspends.
    if (!task->running)
        Discard(*task);
}

void RoutineRunner::StopAllOwnedBy(const Component* owner) {
    if (!owner)
        return;
    // Goes by index and holds a shared copy of the task, because destroying a frame runs the
    // destructors of its locals, which may start routines and reallocate the vector.
    for (size_t i = 0; i < tasks.size(); ++i) {
        auto task = tasks[i];
        if (task->owner == owner && !task->stopped) {
            task->stopped = true;
            if (!task->running)
                Discard(*task);
        }
    }
    if (resuming == 0)
        Compact();
}

void RoutineRunner::StopAll() {
    for (size_t i = 0; i < tasks.size(); ++i) {
        auto task = tasks[i];
        if (!task->stopped) {
            task->stopped = true;
            if (!task->running)
                Discard(*task);
        }
    }
    if (resuming == 0)
        Compact();
}

size_t RoutineRunner::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->stopped; }));
}

// Runs while the coroutine suspends. The deadline counts from the current clock, so a 0.5 s wait
// begun at 2.0 ends at 2.5. The frame and tick let the phases tell earlier waits from those begun
// during them.
void RoutineRunner::SetWait(RoutineTask& task, WaitKind kind, double seconds, std::function<bool()> poll) {
    task.wait = kind;
    task.waitFrame = clock.frameCount();
    task.waitTick = tick;
    task.poll = std::move(poll);
    if (kind == WaitKind::Seconds)
        task.until = clock.time() + seconds;
    else if (kind == WaitKind::Realtime)
        task.until = clock.realtimeSinceStartup() + seconds;
}

void RoutineRunner::Resume(RoutineTask& task) {
    task.wait = WaitKind::None;
    // Dropped before resuming, since a polled operation's condition points into its awaiter, which
    // lives in the frame and ends once the coroutine goes on.
    if (task.poll)
        task.poll = nullptr;
    task.running = true;
    ++resuming;
    task.leaf.resume();
    --resuming;
    task.running = false;
    AfterRun(task);
}

void RoutineRunner::AfterRun(RoutineTask& task) {
    if (task.finished) {
        if (auto error = task.root.promise().exception)
            Log::Error("Exception in routine: " + Describe(error));
        task.stopped = true;
    }
    if (task.stopped)
        Discard(task);
}

// The root is cleared before the frame is destroyed, so code run by the destructors of its locals
// sees the task as already discarded.
void RoutineRunner::Discard(RoutineTask& task) {
    task.stopped = true;
    task.poll = nullptr;
    if (task.root) {
        // Destroying the root frame destroys the nested routines it holds, innermost last.
        auto root = std::exchange(task.root, {});
        task.leaf = {};
        root.destroy();
    }
}

template <class Ready> void RoutineRunner::ResumeWhere(Ready ready) {
    ++tick;
    ++resuming;
    // Routines started during this phase wait for a later one; their waits carry the new tick or frame.
    size_t count = tasks.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* raw = tasks[i].get();
        bool go = !raw->stopped && raw->wait != WaitKind::None && ready(*raw);
        if (!go) {
            if (raw->stopped && raw->root && !raw->running)
                Discard(*raw); // a condition that threw
            continue;
        }
        // Tasks are freed only by Compact, never while a phase runs, so the task outlives its resumption
        // even if the vector grows meanwhile.
        Resume(*raw);
    }
    --resuming;
    if (resuming == 0)
        Compact();
}

void RoutineRunner::ResumeFrame() {
    const int frame = clock.frameCount();
    const double now = clock.time();
    const double real = clock.realtimeSinceStartup();
    ResumeWhere([&](RoutineTask& t) {
        // A wait begun in frame 10 is first tested in frame 11, so even a zero-second wait lasts
        // until the next frame.
        if (t.waitFrame >= frame)
            return false;
        switch (t.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return now + timeSlack >= t.until;
        case WaitKind::Realtime:
            return real + timeSlack >= t.until;
        case WaitKind::Poll:
            try {
                return t.poll && t.poll();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in routine condition: ") + e.what());
                t.stopped = true;
                return false;
            }
        default:
            return false;
        }
    });
}

void RoutineRunner::ResumeFixedUpdate() {
    // ResumeWhere raises tick to this value before testing. With tick at 7 the phase is 8: a wait
    // recorded at 7 or earlier resumes now, while one recorded during the phase carries 8 and
    // stays for the next. Frames play no part, so several fixed steps in one frame can each resume
    // a routine.
    const uint64_t phase = tick + 1;
    ResumeWhere([&](RoutineTask& t) { return t.wait == WaitKind::FixedUpdate && t.waitTick < phase; });
}

void RoutineRunner::ResumeEndOfFrame() {
    const uint64_t phase = tick + 1;
    ResumeWhere([&](RoutineTask& t) { return t.wait == WaitKind::EndOfFrame && t.waitTick < phase; });
}

void RoutineRunner::Compact() {
    std::erase_if(tasks, [](const auto& t) { return t->stopped && !t->running && !t->root; });
}

} // namespace Engine
