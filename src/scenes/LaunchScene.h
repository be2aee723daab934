// Composes the launch scene, the first of the build list: the launcher that opens the start screen, over a
// splash of the game's name.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeLaunchScene(Engine::Scene& scene);

} // namespace Tovaro
