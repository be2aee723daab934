// The engine's living sample: one scene that shows every UI widget, world sprites, input routing and effects.
#pragma once

#include <string>

namespace Engine {
class Scene;
class SceneManager;
} // namespace Engine

namespace Tovaro::App {

inline constexpr const char* kUiShowcaseScene = "UiShowcase";

class UiShowcaseScene {
public:
    static void Register(Engine::SceneManager& scenes);
    static void Compose(Engine::Scene& scene);
};

} // namespace Tovaro::App
