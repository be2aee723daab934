// The rate-us panel: its rate button opens the game's store page and ends the offers for good; its not-now
// button stores the time, so the panel comes back three days later.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro::Rating {

class RateUsModal : public Engine::Component {
public:
    void GoToPlayStoreEventButon();
    void NotRateUsEventButon();

    // The panel over the map, its buttons bound, under parent; its root is named "RateUsModal".
    static Engine::SceneObject* BuildTemplate(Engine::SceneObject* parent);

    static constexpr int titleTextId = 380, bodyTextId = 381, rateTextId = 382, notNowTextId = 383;
};

} // namespace Tovaro::Rating
