// The bus message that the player's local data changed (raised on every change of the balance).
#pragma once

namespace Tools {

struct UserEvent {
    static void Trigger();
};

} // namespace Tools
