#include "src/redeem/ExtractPointsAnimation.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "src/redeem/ExtractPointsManager.h"

namespace Tovaro::ExtractPoints {

void ExtractPointsAnimation::Start() {
    if (Engine::PlayerPrefs::HasKey(ExtractPointsManager::kShowButtonAnimation))
        if (auto* animation = buttonAnimation.Get())
            animation->SetActive(false);
}

} // namespace Tovaro::ExtractPoints
