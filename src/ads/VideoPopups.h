// The kit's pop-ups that pay by rewarded video: the show-advert action of "LiveShop", "GemsShop" and
// "PreFailed", and the boost shop's purchase by video.
#pragma once

#include <functional>
#include <string>

namespace Engine {
class SceneObject;
}

namespace Kit::View {
class BoostShopPanel;
}

namespace Tovaro::Ads {

class VideoPopups {
public:
    // Sets the kit's pending reward from the pop-up's name and closes the pop-up at once; a watched video
    // makes the kit grant it, a video that could not load or was closed early logs RewardedFail and opens
    // the pop-up again, so a level is never left in PreFailed with no menu.
    // onFailed runs once the pop-up is open again. A tap while another video is on its way changes nothing
    // (the pending kind stays that video's, the pop-up stays open) and returns false.
    static bool ShowAdvert(Engine::SceneObject* popup, const std::string& popupName,
                           std::function<void()> onFailed = {});
    // The boost of the shop for a watched video (the video is the price: no gems are spent), counted in
    // the boost report; the shop closes at once and opens again when the video fails.
    static bool BuyBoostByVideo(Kit::View::BoostShopPanel* shop);
};

} // namespace Tovaro::Ads
