// Runs components' lifecycle hooks for the scene manager so that an exception is logged, naming the hook and
// the object, instead of crossing the frame loop.
#pragma once

namespace Engine {

class Component;

class SceneHooks {
public:
    // Hooks that create work for each other (a Start that enables a component that needs a Start...) settle
    // within a few rounds; the cap keeps a hook that always adds more from hanging the frame.
    static constexpr int maxRounds = 64;

    // Logs the exception being handled; call it only inside a catch block.
    static void ReportError(const char* hook, const Component* component);

    template <class F> static void Guarded(const char* hook, Component* component, F&& call) {
        try {
            call();
        } catch (...) {
            ReportError(hook, component);
        }
    }
};

} // namespace Engine
