// The wait before a failed banner is asked for again: 1 s, then twice the last, at most 60 s, and back to
// 1 s after a load that succeeds, so a network without fill is never asked in a tight loop.
#pragma once

namespace Tovaro::Ads {

class BannerRetry {
public:
    static constexpr float kFirstSeconds = 1;
    static constexpr float kMaxSeconds = 60;

    // The delay before the next attempt, after one more failure.
    float NextDelay();
    void Succeeded() { failures = 0; }
    int Failures() const { return failures; }

private:
    int failures = 0;
};

} // namespace Tovaro::Ads
