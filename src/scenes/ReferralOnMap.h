// The invite panels of the map scene and their entry in the settings panel: the own code's fetch, the flow
// choice, the earlier flow's panels, the member-get-member terms, invite and code-entry pages, and the
// inviter's reward once the invited player has reached the target level.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

void ComposeReferral(Engine::Scene& scene);

} // namespace Tovaro
