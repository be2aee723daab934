#include "src/widgets/DimWhileShown.h"

#include "engine/scene/SceneObject.h"

namespace Tovaro::Widgets {

void DimWhileShown::OnEnable() {
    if (auto* d = dim.Get())
        d->SetActive(true);
}

void DimWhileShown::OnDisable() {
    if (auto* d = dim.Get())
        d->SetActive(false);
}

} // namespace Tovaro::Widgets
