// The game's one "e-mail confirmed" hook: every e-mail check stores its answer here, and a positive answer
// raises Confirmed, which any screen may join (the redemption menu does) without knowing who asked.
#pragma once

#include "engine/event/Event.h"

namespace Tovaro::Account {

class EmailConfirmedHook {
public:
    // Raised each time a check finds the device's e-mail confirmed (also when it was already known).
    static Engine::Event<>& Confirmed();
    // The stored answer ("WasConfirmedEmail"); false when never asked or unreadable.
    static bool WasConfirmed();
    // Stores the server's answer and raises Confirmed when it is true.
    static void Store(bool confirmed);
    // A registration with another address: the old answer no longer holds (the server resets it too).
    static void Forget();
    // The player has registered ("SendRegisterInfoOk" exists).
    static bool IsRegistered();
};

} // namespace Tovaro::Account
