// The map's AdGate button, which opens the AdGate wall in its web view once a wall has loaded.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeAdGate(Engine::Scene& scene);

} // namespace Tovaro
