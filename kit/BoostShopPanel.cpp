// The panel object is the shop: opening activates it, a purchase or close deactivates it.
#include "kit/BoostShopPanel.h"

#include "engine/scene/SceneObject.h"
#include "kit/InitScript.h"

namespace Kit::View {

void BoostShopPanel::Open(BoostType type, int gems, int amount) {
    boost = type;
    price = gems;
    count = amount;
    refused = false;
    sceneObject()->SetActive(true);
}

bool BoostShopPanel::Buy() {
    InitScript* init = InitScript::Instance;
    if (!init || boost == BoostType::None || !init->BuyBoost(boost, count, price)) {
        refused = true;
        return false;
    }
    refused = false;
    const BoostType bought = boost;
    Close();
    if (onBought)
        onBought(bought);
    return true;
}

void BoostShopPanel::Close() {
    sceneObject()->SetActive(false);
}

} // namespace Kit::View
