#include "src/ui/CheckConnectionInternet.h"

#include "engine/device/Device.h"
#include "engine/time/Clock.h"

namespace Tovaro::Networking {

void CheckConnectionInternet::Awake() {
    StartSingleton(this);
}

void CheckConnectionInternet::Update() {
    // A duplicate removes itself at the end of this frame; it must not count time meanwhile.
    if (Instance.Get() != this)
        return;
    // Unscaled: the watcher keeps running while the no-connection panel holds the game paused.
    currentTime += Engine::Time::unscaledDeltaTime();
    if (currentTime < checkInterval)
        return;
    SetState(InternetReachable() ? StateConection::InternetConnected : StateConection::NoInternetConnected);
    currentTime = 0;
}

void CheckConnectionInternet::SetState(StateConection state) {
    StateConection previous = stateConection;
    stateConection = state;
    isConnection = state == StateConection::InternetConnected;
    if (state != previous)
        checkConnectionEvent.Invoke(isConnection);
}

bool CheckConnectionInternet::InternetReachable() {
    return Engine::Device::Current().internetReachability() != Engine::NetworkReachability::NotReachable;
}

} // namespace Tovaro::Networking
