/*
 * Doubles the wait per failure: 1, 2, 4, 8, 16, 32, then 64 capped to 60.
 */
#include "src/ads/BannerRetry.h"

namespace Tovaro::Ads {

float BannerRetry::NextDelay() {
    float delay = kFirstSeconds;
    for (int i = 0; i < failures && delay < kMaxSeconds; ++i)
        delay *= 2;
    ++failures;
    return delay < kMaxSeconds ? delay : kMaxSeconds;
}

} // namespace Tovaro::Ads
