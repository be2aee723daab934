// Four map buttons that unlock at points balances of 3000, 4000, 5000 and 6000, each with its lock icon.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <vector>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Tovaro {

// No scene composes this yet; the map scene will.
class LockBtn : public Engine::Component {
public:
    static constexpr std::array<int, 4> thresholds{3000, 4000, 5000, 6000};

    // Four entries each; a missing entry is skipped.
    std::vector<Engine::Ref<Engine::Button>> lockBtn;
    std::vector<Engine::Ref<Engine::SceneObject>> lockIcon;

    void OnEnable() override;
    // Applies the balance to the buttons; also called by screens that stay open while the balance changes.
    void Refresh();
};

} // namespace Tovaro
