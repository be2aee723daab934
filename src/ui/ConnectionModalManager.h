// Pauses the game under the no-connection panel when the network is lost, counts down and retries, and
// reloads the scene once the network is back.
#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/ui/ConnectionModal.h"
#include "src/ui/ObjectTemplates.h"

#include <string>

namespace Tovaro::Networking {

class ConnectionModalManager : public Engine::Component {
public:
    static constexpr float retryWaitSeconds = 3;

    UI::ObjectTemplate connectionModalCanvasTemplate;
    float timeToCheckModalConnection = 10;
    int realodSceneIndex = 0;
    bool isConnection = false;
    Engine::Ref<ConnectionModal> connectionModal;

    void Start() override;
    void OnDestroy() override;

    void OnConnectionChanged(bool connected);
    static void PauseGame(bool pause);
    // "0:10" for 10 seconds, "0:09" for 9.4: rounded, at least three digits, a colon after the first.
    static std::string CountdownValue(float seconds);

private:
    Engine::Routine RetryConnection(Engine::Ref<ConnectionModal> modal, float countdown);

    Engine::EventToken subscription;
};

} // namespace Tovaro::Networking
