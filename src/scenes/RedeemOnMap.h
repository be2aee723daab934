// The redemption menu of the map's settings panel and the roads it opens: the amount, then in Brazil Pix (the
// availability check, the warning, the saved data, the form and its success) or national PayPal, elsewhere
// international PayPal (the saved data, the form and its success); the kinds of redemption (the product
// exchange among them) and the web page.
#pragma once

namespace Engine {
class Scene;
}

namespace Tovaro {

// After ComposeSettings and ComposeAccount: the menu opens the account's panels for a player whose e-mail is
// not confirmed, and the panels hide the settings button they find there. The redemption components sit on
// the object "Redeem"; the products room opens its list through TransferZarlePoints::openProducts there.
void ComposeRedeem(Engine::Scene& scene);

} // namespace Tovaro
