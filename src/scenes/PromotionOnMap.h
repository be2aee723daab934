// The map's promotion button for the maker's other games and the panel it opens.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposePromotion(Engine::Scene& scene);

} // namespace Tovaro
