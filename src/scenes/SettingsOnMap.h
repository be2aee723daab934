// The map's settings button, the settings panel it opens and the how-to-play pages that the panel's row
// opens (the start screen's tutorial pages).
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeSettings(Engine::Scene& scene);

} // namespace Tovaro
