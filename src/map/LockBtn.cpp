/*
 * Compares the points balance with each threshold whenever the component is enabled or refreshed,
 * and sets button and icon to match.
 */
#include "src/map/LockBtn.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro {

void LockBtn::OnEnable() {
    Refresh();
}

void LockBtn::Refresh() {
    const int balance = Data::ZarleData::ZarlePoints();
    for (size_t i = 0; i < thresholds.size(); ++i) {
        // Reaching the threshold is enough: 4000 points unlock the first two buttons.
        bool locked = balance < thresholds[i];
        if (i < lockBtn.size())
            if (auto* b = lockBtn[i].Get())
                b->interactable = !locked;
        if (i < lockIcon.size())
            if (auto* icon = lockIcon[i].Get())
                icon->SetActive(locked);
    }
}

} // namespace Tovaro
