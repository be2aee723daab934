// The outcome of one rewarded video, carried back to whoever asked for it; reported once, whatever events
// arrive after the first outcome.
#pragma once

#include <functional>

namespace Tovaro::Ads {

enum class StatusRewarded { RewardedSuccess = 0, RewardedFail = 1 };

class Rewarded {
public:
    using CallbackReward = std::function<void(const Rewarded&)>;

    explicit Rewarded(CallbackReward callback) : callbackReward(std::move(callback)) {}

    // Stores the status and calls the callback, the first time only: a watched video grants once.
    void Invoke(StatusRewarded status);
    StatusRewarded statusRewarded = StatusRewarded::RewardedFail;
    bool Reported() const { return reported; }

private:
    CallbackReward callbackReward;
    bool reported = false;
};

} // namespace Tovaro::Ads
