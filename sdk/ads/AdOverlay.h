// An advert on the desktop: a full-screen overlay drawn by our code that blocks input below it and plays for
// a few seconds. A rewarded one counts down, reports the reward when the count ends and closes with its
// button (a close before the end earns nothing); others show their close button once played. One advert
// is on screen at a time: a second presentation fails.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace Sdk::Ads {

class AdOverlay : public Engine::Component {
public:
    static constexpr float kSeconds = 5;
    // Draws above every canvas of the game.
    static constexpr int kSortingOrder = 1000;

    struct Presentation {
        std::string title; // what the advert says it is, "Interstitial advert"
        bool rewarded = false;
        float seconds = kSeconds;
        std::function<void()> onOpening, onReward, onClosed;
    };

    static bool IsShowing();
    // Whether the object belongs to an advert drawn by this SDK (the overlay or the banner): the network's
    // creative, in no language of the game's.
    static bool IsAdvertContent(Engine::SceneObject* object);
    // False, with nothing shown and no callback, while another advert is on screen.
    static bool Present(Presentation presentation);

    void OnDestroy() override;

private:
    Engine::Routine Play();
    void Close();

    Presentation presentation;
    Engine::Ref<Engine::Text> countdown;
    Engine::Ref<Engine::Button> close;
    bool rewardGiven = false;
    bool closed = false;
};

} // namespace Sdk::Ads
