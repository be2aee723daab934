// The map's offers button and the offerwall panel it opens: a card with the campaign rows, or a line saying
// there are none.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeOffers(Engine::Scene& scene);

} // namespace Tovaro
