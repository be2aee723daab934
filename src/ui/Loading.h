// The app-wide blocking spinner shown while server calls wait; shows do not nest.
#pragma once

namespace Engine {
class SceneObject;
}

namespace Tovaro::UI {

class Loading {
public:
    // The template name of the spinner panel; a built-in spinner is registered under it when the app has
    // not registered its own.
    static constexpr const char* pathLoading = "Loading";

    // Activate and deactivate the spinner panel. One close hides it whatever number of shows came before.
    static void ShowLoading();
    static void CloseLoading();

    // The spinner panel, created on first use under "CanvasLoading" (a canvas that survives scene loads);
    // nullptr, logged, when no scene manager runs.
    static Engine::SceneObject* loading();
    static bool IsShowing();
};

} // namespace Tovaro::UI
