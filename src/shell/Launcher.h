// The launch scene's one component: keeps the app up to date, reports the player's country, then loads the
// next scene named in its settings. While the update information cannot be obtained it says so, tries
// again after a growing delay and lets the player go on.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Country {
class PushCountryCode;
}

namespace Tovaro::Shell {

class Launcher : public Engine::Component {
public:
    // Name of the scene loaded when the launcher has finished; set where the scene is composed.
    std::string nextScene;
    // Reports the country once the app is up to date; none: no report.
    Engine::Ref<Country::PushCountryCode> pushCountry;

    // Shown while the update information cannot be obtained: the panel that says so, its line that tells
    // when the next try is, and the button that goes on without it. Hidden until a check fails.
    Engine::Ref<Engine::SceneObject> updateFailure;
    Engine::Ref<Engine::Text> updateFailureText;
    Engine::Ref<Engine::Button> goOnButton;
    // The first wait before another check, doubled after each failure up to the longest.
    float firstRetryDelay = 1;
    float longestRetryDelay = 30;

    // Text ids of the status line (game shell block).
    static constexpr int kRetryInTextId = 232;
    static constexpr int kCheckingAgainTextId = 233;

    // Starts Initialize: the launcher begins as soon as its scene is created.
    void Awake() override;

    Engine::Routine Initialize();

private:
    Engine::Routine WaitToRetry(float seconds);
    void ShowFailure(const std::string& status);

    bool goOn = false;
};

} // namespace Tovaro::Shell
