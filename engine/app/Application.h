// The frame loop: owns the clock, the scene manager, the routine runner and the tweens, and runs frames.
//
// One Step(dt) runs exactly one frame, in this order:
//  1. the clock advances by dt (scaled by timeScale) and the frame count goes up;
//  2. "before update" hooks (input polling of the presentation layer);
//  3. Start of every component that became enabled and active since the last start phase;
//  4. fixed steps: while the accumulated scaled time holds a fixed step (0.02 s), FixedUpdate of every
//     component, then the routines waiting on WaitForFixedUpdate (at most maxFixedStepsPerFrame per frame);
//  5. Update of every component;
//  6. tweens (delayed calls and scale tweens);
//  7. routines waiting on seconds, real-time seconds, the next frame, a condition or an operation;
//  8. LateUpdate of every component;
//  9. "render" hooks;
// 10. routines waiting on EndOfFrame;
// 11. deferred destruction (OnDisable, then OnDestroy, then freeing);
// 12. scene loads requested during the frame, then at most one asynchronous load's activation.
// Awake and OnEnable are not phases: they run when an object or component is created or activated.
// Components run in the order they were added. An exception from any hook or routine is logged as an
// error and the frame goes on.
#pragma once

#include "engine/routine/RoutineRunner.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenRunner.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

enum class FrameHook { BeforeUpdate, Render };

class Application {
public:
    // Without a clock the application runs on the real clock.
    explicit Application(std::unique_ptr<Clock> clock = nullptr);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The most recently created application still alive.
    static Application* Current();

    Clock& clock() { return *frameClock; }
    SceneManager& Scenes() { return *scenes; }
    RoutineRunner& Routines() { return *routines; }
    TweenRunner& Tweens() { return *tweens; }

    // One frame that lasted dt seconds of real time.
    void Step(float dt);
    // One frame of the real time since the last one (a real clock), or of 1/60 s (any other clock).
    void Step();
    void StepFrames(int frames, float dt);
    bool InFrame() const { return inFrame; }

    int AddFrameHook(FrameHook when, std::function<void()> hook);
    void RemoveFrameHook(int id);

    void Pause(bool paused);
    void Focus(bool focused);
    // The orderly end of the app: OnApplicationQuit once; later calls do nothing.
    void Quit();

    int maxFixedStepsPerFrame = 50;

private:
    void RunHooks(FrameHook when);

    std::unique_ptr<Clock> frameClock;
    std::unique_ptr<RoutineRunner> routines;
    std::unique_ptr<TweenRunner> tweens;
    std::unique_ptr<SceneManager> scenes;
    struct HookEntry {
        int id;
        FrameHook when;
        std::function<void()> hook;
    };
    std::vector<HookEntry> hooks;
    int nextHookId = 1;
    double fixedAccumulator = 0;
    bool inFrame = false;
    bool quit = false;
};

} // namespace Engine
