/*
 * Latches the first outcome before calling back, so a nested Invoke returns early.
 */
#include "src/ads/Rewarded.h"

namespace Tovaro::Ads {

void Rewarded::Invoke(StatusRewarded status) {
    if (reported)
        return;
    reported = true;
    statusRewarded = status;
    if (callbackReward)
        callbackReward(*this);
}

} // namespace Tovaro::Ads
