#include "src/wallet/UserEvent.h"

#include "src/core/MMEventManager.h"

namespace Tools {

void UserEvent::Trigger() {
    MMEventManager::TriggerEvent(UserEvent{});
}

} // namespace Tools
