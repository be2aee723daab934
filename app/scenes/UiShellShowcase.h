// A scene that shows the UI shell working: a three-page tutorial in either language, the spinner during a
// slow request, the no-connection panel and the system-status warning.
#pragma once

namespace Engine {
class SceneManager;
}

namespace Tovaro::UI {

class UiShellShowcase {
public:
    static constexpr const char* sceneName = "UiShellShowcase";
    // Seconds the spinner stays up at least, so that a fast local server still shows it.
    static constexpr float slowRequestSeconds = 2.5f;

    // Adds the scene to the build list; returns its build index.
    static int Register(Engine::SceneManager& scenes);
};

} // namespace Tovaro::UI
