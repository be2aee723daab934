// The map's promotion button: shown at most once per interval (never on the first run) with the logo of one
// of the maker's other games, drawn at random among those that are not this app.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"
#include "src/ads/AdvertisingInternal.h"

#include <optional>
#include <string>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Tovaro::Ads {

class ZarleAdvertisingInternal : public Engine::Component {
public:
    std::shared_ptr<AdvertisingInternalScriptable> advertisingInternal;
    Engine::Ref<Engine::Image> iconImageBtn;
    Engine::Ref<Engine::SceneObject> btnAdversiting;
    int timeToActiveAdvertising = 60;
    Engine::DateTime datetimeNow;

    void Start() override;

    // From the stored date to datetimeNow; nothing when the text no longer parses.
    std::optional<Engine::TimeSpan> CalculateTimeDifference(const std::string& date) const;
    void CheckTimeAdvertising(Engine::TimeSpan span);
    bool CheckFirstPlay();
    void ActiveButton();
    // A uniform index among the games that are not this app; nothing when there is none.
    std::optional<int> RandomGameAdv() const;
};

} // namespace Tovaro::Ads
