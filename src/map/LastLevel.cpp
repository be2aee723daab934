/*
 * Turns a press and release on the sign into a random level: Press stores the choice in number,
 * and Release opens it, shows the modal and arms the points after a delay.
 */
#include "src/map/LastLevel.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "src/map/LevelInfo.h"
#include "src/map/NoMoreLevels.h"

namespace Tovaro {

void LastLevel::OnPointerDown(const Engine::PointerEventData&) {
    Press();
}

void LastLevel::OnPointerUp(const Engine::PointerEventData&) {
    Release();
}

void LastLevel::Press() {
    std::vector<int> pool = levels;
    if (pool.empty())
        for (int n = 1; n <= NoMoreLevels::ShippedLastLevel(); ++n)
            pool.push_back(n);
    if (pool.empty()) {
        Engine::Log::Warning("LastLevel: no levels to choose from; the sign keeps level " +
                             std::to_string(number));
        return;
    }
    number = pool[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(pool.size())))];
}

void LastLevel::Release() {
    // Zero means no level has been picked yet; the modal and the delayed step below still run.
    if (number > 0 && openLevel)
        openLevel(number);
    if (auto* m = modal.Get())
        m->SetActive(true);
    Engine::Ref<LevelInfo> info = levelInfo;
    Engine::Tween::DelayedCall(sceneObject(), 0.3f, [info] {
        if (auto* i = info.Get())
            i->NotRandom = false;
        // Set even when levelInfo is gone; NoMoreLevels clears it at the next map state.
        NoMoreLevels::forceGainPoints = true;
    });
}

} // namespace Tovaro
