// The registration and e-mail check of the map's settings panel: two rows of the panel, the registration
// form with its confirmation and success panels, and the panels of the e-mail check.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

// After ComposeSettings: the form hides the settings button it finds there.
void ComposeAccount(Engine::Scene& scene);

} // namespace Tovaro
