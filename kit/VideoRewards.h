// The kit's pending reward of a rewarded video: which pop-up asked for it, and its grant once the video has
// been watched to the end.
#pragma once

#include <string_view>

namespace Kit::View {

enum class RewardsType { None = 0, GetLifes = 1, GetGems = 2, GetGoOn = 3 };

class VideoRewards {
public:
    static inline RewardsType currentReward = RewardsType::None;
    // Gems one watched video gives from the gem shop.
    static inline int gemsPerVideo = 5;

    // "GemsShop" gives GetGems, "LiveShop" GetLifes, "PreFailed" GetGoOn; any other name keeps the kind.
    static void SetRewardFromPopup(std::string_view popupName);
    // Grants the pending reward and clears it: lives refilled to the cap, gemsPerVideo gems, or the level
    // continued after a loss. False (nothing granted) when none is pending.
    static bool GrantPending();
};

} // namespace Kit::View
