// The count of focus losses between two app-open adverts: with frequency F the advert is attempted on every
// (F+1)-th loss, never while a rewarded video is on screen and never on a focus gain.
#pragma once

#include <cstdint>

namespace Tovaro::Ads {

struct AppOpenCounter {
    // True when this focus change should attempt the app-open advert; `count` is the persisted counter.
    static bool OnFocus(bool hasFocus, bool showOpenAd, bool isShowRewardVideo, int32_t frequency,
                        int32_t& count);
};

} // namespace Tovaro::Ads
