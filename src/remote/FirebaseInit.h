// Checks once per app run that the remote configuration SDK's native dependencies are usable, then announces
// that the SDK is ready.
#pragma once

#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Tovaro::Remote {

class FirebaseInit : public Engine::Component {
public:
    // Set as soon as the check has started, so a FirebaseInit of a later scene does nothing.
    static inline bool isInitialized = false;
    static inline Engine::Event<> FirebaseInitializeEvent;

    void Start() override;

    // Forgets the run's state (tests).
    static void ResetForTests();

private:
    static Engine::Routine CheckDependencies();
};

} // namespace Tovaro::Remote
