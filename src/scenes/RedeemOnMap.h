// The redemption menu of the map's settings panel and the roads it opens: Pix (the amount, the availability
// check, the warning, the saved data, the form and its success) and the product exchange.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

// After ComposeSettings and ComposeAccount: the menu opens the account's panels for a player whose e-mail is
// not confirmed, and the panels hide the settings button they find there.
void ComposeRedeem(Engine::Scene& scene);

} // namespace Tovaro
