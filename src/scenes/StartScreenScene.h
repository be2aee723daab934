// Composes the start screen, the scene named "main": its Play button, the bar of the Play sequence, the
// tutorial of a first start and the news pages.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeStartScreen(Engine::Scene& scene);

} // namespace Tovaro
