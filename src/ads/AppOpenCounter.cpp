/*
 * Holds a focus-loss count against a limit: with frequency 2, losses move count 0, 1, 2, then
 * return true.
 */
#include "src/ads/AppOpenCounter.h"

namespace Tovaro::Ads {

bool AppOpenCounter::OnFocus(bool hasFocus, bool showOpenAd, bool isShowRewardVideo, int32_t frequency,
                             int32_t& count) {
    if (hasFocus || !showOpenAd || isShowRewardVideo)
        return false;
    if (count >= frequency) {
        count = 0;
        return true;
    }
    ++count;
    return false;
}

} // namespace Tovaro::Ads
