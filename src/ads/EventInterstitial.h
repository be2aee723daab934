// The count of entries into one game state, and the interstitial attempt on every N-th, N a remote value.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Tovaro::Ads {

class IRemoteValues;

struct EventInterstitial {
    std::string remoteVariableName;
    int32_t currentTurn = 0; // not persisted: every launch starts again at 0

    void IncrementTurn() { ++currentTurn; }
    // Attempts the interstitial once the remote value is reached and restarts the count, whether or not an
    // advert could be shown; true when it attempted.
    bool Show(const IRemoteValues& remote, const std::function<void()>& showIntetrtitial);
};

} // namespace Tovaro::Ads
