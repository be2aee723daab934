// The boost shop panel: shows one boost with its price in gems and buys it, or refuses when the gems are
// short.
#pragma once

#include "engine/scene/Component.h"
#include "kit/core/ItemsTypes.h"

#include <functional>

namespace Kit::View {

class BoostShopPanel : public Engine::Component {
public:
    BoostType boost = BoostType::None;
    int price = 0;
    int count = 1;
    // Called after a purchase, with the boost bought (the button arms it).
    std::function<void(BoostType)> onBought;

    // Shows the panel for that boost.
    void Open(BoostType type, int gems, int amount = 1);
    // Spends the price and adds the boosts, then closes; false (nothing changes, panel stays) when short of
    // gems.
    bool Buy();
    void Close();
    // Whether the last Buy was refused for lack of gems; cleared on Open.
    bool refused = false;
};

} // namespace Kit::View
