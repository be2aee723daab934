// Resumable routines as C++20 coroutines: a function returning Routine that waits with co_await.
//
//     Engine::Routine Blink(SceneObject* o) {
//         co_await Engine::WaitForSeconds(0.5f);
//         o->SetActive(false);
//     }
//
// A routine runs only on a RoutineRunner (directly, or through Component::StartRoutine): it runs at once up
// to its first wait, then resumes in the frame phase its wait belongs to (see engine/app/Application.h).
// Every wait except a nested routine that finishes without waiting suspends until a later frame phase.
// Awaitables: WaitForSeconds (scaled time), WaitForSecondsRealtime, NextFrame, EndOfFrame,
// WaitForFixedUpdate, WaitUntil, WaitWhile, another Routine (runs nested to its end; its exception is
// rethrown in the caller), and any operation with `bool IsDone()` (polled once per frame).
// Capturing lambdas that are coroutines must outlive the routine; prefer functions with parameters.
#pragma once

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class RoutineRunner;
class Component;
class Routine;

namespace detail {
struct RoutineTask;
struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;
} // namespace detail

// An operation a routine can wait for by polling: web requests, scene loads.
template <class T>
concept PollableOperation = requires(T& op) {
    { op.IsDone() } -> std::convertible_to<bool>;
};

template <class T>
concept DirectAwaiter = requires(T& a) {
    { a.await_ready() } -> std::convertible_to<bool>;
};

class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }

    struct NestedAwaiter {
        detail::RoutineCoroutine child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(detail::RoutineCoroutine parent) noexcept;
        void await_resume() const;
    };
    // Waiting on a routine runs it nested, in the same task, until it ends.
    NestedAwaiter operator co_await() & noexcept { return {handle}; }
    NestedAwaiter operator co_await() && noexcept { return {handle}; }

private:
    explicit Routine(detail::RoutineCoroutine handle) : handle(handle) {}
    detail::RoutineCoroutine Release() { return std::exchange(handle, {}); }

    detail::RoutineCoroutine handle;
    friend struct detail::RoutinePromise;
    friend class RoutineRunner;
};

// Stops one running routine; empty, finished and stopped handles are harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    uint64_t Id() const { return id; }
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle& other) const { return id == other.id; }

private:
    RoutineHandle(std::weak_ptr<detail::RoutineTask> task, uint64_t id) : task(std::move(task)), id(id) {}
    std::weak_ptr<detail::RoutineTask> task;
    uint64_t id = 0;
    friend class RoutineRunner;
};

struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

// Resumes after rendering, in this frame when awaited before that phase.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

// Resumes right after the next fixed step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h) const;
    void await_resume() const noexcept {}
};

// Checked once per frame from the next frame on; resumes in the first frame the condition holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> condition) : condition(std::move(condition)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineCoroutine h);
    void await_resume() const noexcept {}
};

namespace detail {

void WaitOnPoll(RoutineCoroutine h, std::function<bool()> isDone);

template <class Op> struct PollAwaiter {
    Op op; // a reference for lvalues, the value itself for temporaries
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine h) {
        auto* target = &op;
        WaitOnPoll(h, [target] { return static_cast<bool>(target->IsDone()); });
    }
    void await_resume() const noexcept {}
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineCoroutine h) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineTask* task = nullptr;
    RoutineCoroutine continuation;
    std::exception_ptr exception;

    Routine get_return_object() noexcept { return Routine(RoutineCoroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    template <class A> decltype(auto) await_transform(A&& awaitable) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (PollableOperation<Plain> && !DirectAwaiter<Plain> && !std::is_same_v<Plain, Routine>)
            return PollAwaiter<A>{std::forward<A>(awaitable)};
        else
            return std::forward<A>(awaitable);
    }
};

} // namespace detail
} // namespace Engine

template <> struct std::hash<Engine::RoutineHandle> {
    size_t operator()(const Engine::RoutineHandle& h) const noexcept { return std::hash<uint64_t>()(h.Id()); }
};
