/*
 * Compares the turns counted by the caller with a remote threshold: a value of 3 holds back turns
 * 1 and 2.
 */
#include "src/ads/EventInterstitial.h"

#include "src/ads/RemoteValues.h"

namespace Tovaro::Ads {

bool EventInterstitial::Show(const IRemoteValues& remote, const std::function<void()>& showIntetrtitial) {
    if (remote.GetValueLong(remoteVariableName) > currentTurn)
        return false;
    if (showIntetrtitial)
        showIntetrtitial();
    currentTurn = 0;
    return true;
}

} // namespace Tovaro::Ads
