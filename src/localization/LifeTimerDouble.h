// The map's life-timer label: the localized caption followed by the board kit's life countdown.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Text;
}

namespace Tovaro::Localization {

// The game scene's map composes it on its next-life chip.
class LifeTimerDouble : public Engine::Component {
public:
    Engine::Ref<Engine::Text> textSource;
    Engine::Ref<Engine::Text> textDest;
    int idText = 2;

    void Update() override;
};

} // namespace Tovaro::Localization
