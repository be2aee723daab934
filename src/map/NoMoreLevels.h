// The wait mode that starts once the player has won the map's last level: a modal, a stop sign, and
// the last-level sign that opens random levels which still earn points.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/play/GameState.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Tovaro {

class NoMoreLevels : public Engine::Component {
public:
    static NoMoreLevels* instance;
    // Armed by the last-level sign, disarmed whenever the map is shown.
    static bool forceGainPoints;

    // Stored as the boolean entry "isWaitMode"; an unreadable entry reads as off.
    static bool isWaitMode();
    static void SetIsWaitMode(bool value);

    Engine::Ref<Engine::SceneObject> noMoreLevelModal;
    Engine::Ref<Engine::SceneObject> waitModeStripe;
    Engine::Ref<Engine::SceneObject> lastLevel;
    Engine::Ref<Engine::SceneObject> stopSign;
    // The number of the last level that ships (the level loader's count of level files), read each time
    // the map shows so that levels added later count.
    static int ShippedLastLevel();
    std::function<int()> lastLevelNumber = ShippedLastLevel;

    void Awake() override;
    void OnDestroy() override;

    void Verify();
    void ActiveStripe();
    void OnConfirmClick();
    void ShowWaitModeModal();
    void EnableWaitMode();
    void DisableWaitMode();

private:
    void StateChanged(GameState state);
    Engine::EventToken token;
};

} // namespace Tovaro
