// Runs the engine's frames on the virtual clock while real network replies arrive, or waits for one request
// alone, with a real-time limit so that a broken test fails instead of hanging.
#pragma once

#include "engine/app/TestApplication.h"
#include "engine/web/WebRequest.h"

#include <chrono>
#include <functional>

namespace TestSupport {

inline bool StepUntil(Engine::Application& app, const std::function<bool()>& done, double realSeconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        Engine::WebRequest::WaitForActivity(5);
        app.Step(1.0f / 60);
    }
    return true;
}

// Waits in real time (the network is real) for one request, without frames; false if it is still running
// then.
inline bool WaitForRequest(const Engine::WebRequest& request, double realSeconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!request.IsDone()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        Engine::WebRequest::WaitForActivity(20);
    }
    return true;
}

// Frames for a while: lets anything that should not happen have its chance to happen.
inline void StepFor(Engine::Application& app, double realSeconds) {
    StepUntil(
        app, [] { return false; }, realSeconds);
}

} // namespace TestSupport
