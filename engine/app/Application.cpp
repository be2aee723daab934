/*
 * Runs the frame loop by calling the clock, the scene manager, the routines and the tweens in
 * turn, after one advance of the clock at the top of the frame. The constructor puts the
 * application on a process-wide list and makes its clock and tweens current; the destructor passes
 * that role to the last application still listed. Pause, focus and quit go straight to the scenes,
 * outside the frame order.
 */
#include "engine/app/Application.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {

namespace {
// Live applications in creation order; the last is current, whatever order they end in.
std::vector<Application*>& Live() {
    static std::vector<Application*> live;
    return live;
}

// Slack for float deltas summed in double: five frames of 0.004 s must make one fixed step of 0.02 s.
constexpr double stepSlack = 1e-6;
} // namespace

// Members are built in the order the header declares them: the clock before the routines that
// refer to it, and the routines before the scene manager that refers to them.
Application::Application(std::unique_ptr<Clock> clock)
    : frameClock(clock ? std::move(clock) : std::make_unique<RealClock>()),
      routines(std::make_unique<RoutineRunner>(*frameClock)), tweens(std::make_unique<TweenRunner>()),
      scenes(std::make_unique<SceneManager>(*routines)) {
    Live().push_back(this);
    Clock::SetCurrent(frameClock.get());
    Tween::SetCurrent(tweens.get());
}

Application::~Application() {
    // Scenes go first: their components' OnDestroy may still read the clock and stop routines.
    scenes.reset();
    // Cleared before the runner is freed, so the current pointer does not outlive its object.
    Tween::SetCurrent(nullptr);
    tweens.reset();
    routines.reset();
    std::erase(Live(), this);
    // With A, B and C alive, ending C makes B current, while ending A leaves C current.
    Clock::SetCurrent(Live().empty() ? nullptr : &Live().back()->clock());
    Tween::SetCurrent(Live().empty() ? nullptr : &Live().back()->Tweens());
}

Application* Application::Current() {
    return Live().empty() ? nullptr : Live().back();
}

void Application::Step() {
    if (auto* real = dynamic_cast<RealClock*>(frameClock.get()))
        Step(real->MeasureFrame());
    else
        Step(1.0f / 60.0f);
}

void Application::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void Application::Step(float dt) {
    if (inFrame) {
        Log::Error("Application::Step called from inside a frame; ignored");
        return;
    }
    inFrame = true;
    scenes->SetInFrame(true);
    frameClock->Advance(dt);

    RunHooks(FrameHook::BeforeUpdate);
    scenes->RunStarts();

    // Unused time carries over: with a 0.02 s step, a 0.05 s frame runs two fixed steps and keeps
    // 0.01 s, so a 0.03 s frame after it runs two more.
    fixedAccumulator += static_cast<double>(frameClock->deltaTime());
    const double fixedStep = frameClock->fixedDeltaTime();
    int steps = 0;
    // The slack can take a step slightly early and leave the accumulator just below zero; the next
    // frame's time makes up for it.
    while (fixedAccumulator + stepSlack >= fixedStep && steps < maxFixedStepsPerFrame) {
        fixedAccumulator -= fixedStep;
        ++steps;
        frameClock->SetInFixedStep(true);
        scenes->RunFixedUpdate();
        routines->ResumeFixedUpdate();
        frameClock->SetInFixedStep(false);
    }
    // A frame too long to catch up drops the rest rather than spiralling into ever longer frames.
    if (steps == maxFixedStepsPerFrame && fixedAccumulator >= fixedStep)
        fixedAccumulator = 0;

    scenes->RunUpdate();
    tweens->Advance(frameClock->deltaTime());
    routines->ResumeFrame();
    scenes->RunLateUpdate();
    RunHooks(FrameHook::Render);
    routines->ResumeEndOfFrame();
    scenes->ProcessDestroyQueue();
    scenes->ProcessSceneLoads();

    scenes->SetInFrame(false);
    inFrame = false;
}

int Application::AddFrameHook(FrameHook when, std::function<void()> hook) {
    int id = nextHookId++;
    hooks.push_back({id, when, std::move(hook)});
    return id;
}

void Application::RemoveFrameHook(int id) {
    // The entry is emptied, not erased, because RunHooks may be walking the list by index at this
    // moment.
    for (auto& entry : hooks)
        if (entry.id == id)
            entry.hook = nullptr;
}

void Application::RunHooks(FrameHook when) {
    // Counted before the loop, so a hook added by a running hook waits for a later call.
    size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        if (hooks[i].when != when || !hooks[i].hook)
            continue;
        auto hook = hooks[i].hook; // a hook may add or remove hooks
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in frame hook: ") + e.what());
        } catch (...) {
            Log::Error("Exception in frame hook");
        }
    }
    std::erase_if(hooks, [](const HookEntry& e) { return !e.hook; });
}

void Application::Pause(bool paused) {
    scenes->BroadcastPause(paused);
}

void Application::Focus(bool focused) {
    scenes->BroadcastFocus(focused);
}

void Application::Quit() {
    if (quit)
        return;
    // Set before the broadcast, so a handler that calls Quit again returns at once.
    quit = true;
    scenes->BroadcastQuit();
}

} // namespace Engine
