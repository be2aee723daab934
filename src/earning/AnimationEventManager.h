// The win menu's opening: once its animation has played, the points earned ("+3", "0" or none) and the stars.
#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Tovaro {

class AnimationEventManager : public Engine::Component {
public:
    // True when the win just shown earned points; set by the win points handler, cleared on the map.
    static bool isGainPoints;

    // Length of the menu's opening animation.
    float openingSeconds = 0.5f;
    std::vector<std::string> starSounds{"star1", "star2", "star3"};

    void OnEnable() override;

    // Shows the points part of the menu and logs the levels it was decided on.
    void ShowPoints();

private:
    Engine::Routine Opening();
    Engine::Routine ShowStars(int stars);
};

} // namespace Tovaro
