// The connectivity watcher: asks the device every 3 seconds whether the internet is reachable and
// announces every change; one instance for the whole run.
#pragma once

#include "engine/event/Event.h"
#include "src/core/PersistentSingletonComponent.h"

namespace Tovaro::Networking {

enum class StateConection { None = 0, NoInternetConnected = 1, InternetConnected = 2 };

class CheckConnectionInternet
    : public Velmaro::Singleton::PersistentSingletonComponent<CheckConnectionInternet> {
public:
    // The check runs at this interval whatever timeToCheck says.
    static constexpr float checkInterval = 3;

    StateConection stateConection = StateConection::None;
    float timeToCheck = 3;

    static inline float currentTime = 0;
    static inline bool isConnection = false;
    static inline Engine::Event<bool> checkConnectionEvent;

    void Awake() override;
    void Update() override;

    // Stores the state; notifies checkConnectionEvent only when it differs from the previous one.
    void SetState(StateConection state);
    // Reachable by any network, as the device reports it.
    static bool InternetReachable();
};

} // namespace Tovaro::Networking
