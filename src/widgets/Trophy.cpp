/*
 * Shows and hides one referenced object through its active flag; without that object both calls do
 * nothing.
 */
#include "src/widgets/Trophy.h"

#include "engine/scene/SceneObject.h"

namespace Tovaro {

void Trophy::ShowModal() {
    if (auto* modal = trophyModal.Get())
        modal->SetActive(true);
}

void Trophy::CloseModal() {
    if (auto* modal = trophyModal.Get())
        modal->SetActive(false);
}

} // namespace Tovaro
