/*
 * Wraps a level moment in a GameEvent and passes it to the event manager.
 */
#include "src/play/GameEvent.h"

#include "src/core/MMEventManager.h"

namespace Tools {

void GameEvent::Trigger(GameEventType type) {
    MMEventManager::TriggerEvent(GameEvent(type));
}

} // namespace Tools
