// Adds the rate-us flows to the map scene: the rate-us panel's manager, the question the level-play state
// machine opens every few levels, and the remote number of levels between two questions.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeRating(Engine::Scene& scene);

} // namespace Tovaro
