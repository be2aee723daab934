// One immediate update flow: a full-screen panel over everything that blocks the app until it is left. On
// the desktop nothing can be installed, so it is left only by its cancel (or when its scene goes).
#pragma once

#include "engine/scene/Ref.h"
#include "sdk/updates/AppUpdateInfo.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Sdk::Updates {

// The panel's texts in the player's language, given by the app; {0} in message is the offered version.
struct UpdatePanelTexts {
    std::string title = "Update available";
    std::string message = "Version {0} of the game is out. Install it to go on playing.";
    std::string cancel = "Cancel";
};

enum class UpdateFlowOutcome { InProgress, Cancelled, Closed };

class AppUpdateFlow {
public:
    // Shows the panel at once on the active scene.
    AppUpdateFlow(const AppUpdateInfo& info, const UpdatePanelTexts& texts);

    bool IsDone() const { return Outcome() != UpdateFlowOutcome::InProgress; }
    UpdateFlowOutcome Outcome() const;

    // The name of the panel's root object, for scripts: "AppUpdatePanel".
    static constexpr const char* kPanelName = "AppUpdatePanel";

private:
    Engine::Ref<Engine::SceneObject> panel;
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
};

} // namespace Sdk::Updates
