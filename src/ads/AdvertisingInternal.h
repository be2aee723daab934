// The promoted games of data/Ads/AdvertisingInternal.json: name, logo, screenshots, package and message, and
// the minutes between two appearances of the promotion button. Logos and screenshots are drawn by our code
// from the two colours each names.
#pragma once

#include "engine/core/Result.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Tovaro::Ads {

struct GamesAdvertising {
    std::string nameGame;
    std::shared_ptr<Engine::Sprite> logo;
    std::vector<std::shared_ptr<Engine::Sprite>> prints;
    std::string packageName;
    std::string message;
};

struct AdvertisingInternalScriptable {
    int timeToActiveAdvertising = 60;
    std::vector<GamesAdvertising> gamesAdvertisings;

    // The settings asset "Ads/AdvertisingInternal"; a fault names the entry and the field.
    static Engine::Result<AdvertisingInternalScriptable> Load();
    // A rounded tile in a vertical blend of the two colours with a bright disc, the logo of a game.
    static std::shared_ptr<Engine::Sprite> DrawLogo(const std::string& name, Engine::Color top,
                                                    Engine::Color bottom);
    // A portrait picture of hills under a sky in the two colours, one screenshot of a game.
    static std::shared_ptr<Engine::Sprite> DrawPrint(const std::string& name, Engine::Color sky,
                                                     Engine::Color land);
};

} // namespace Tovaro::Ads
