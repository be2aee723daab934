// The map's AdGate button: shown from a level on, it keeps a wall loaded (again requestDelay seconds after
// a failure or a close) and opens it when pressed.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
}

namespace Tovaro::Ads {

class OfferWallEventHeadler : public Engine::Component {
public:
    Engine::Ref<Engine::Button> showOfferWallButton;
    int levelButtonInteractable = 4;
    float requestDelay = 2;
    std::string wallCode;
    std::string userId; // empty: the device identifier
    std::vector<std::string> subIds;
    // The scene's own start of the first load.
    bool loadOnStart = true;
    // Called after the wall closed; the scene asks the server for the balance there, since only the
    // server's postback credits an offer.
    std::function<void()> onWallClosed;

    float timeElapsedSinceLastRequest = 0;
    bool offerWallIsloaded = false;
    bool loadCallbackIsConclued = false;
    bool offerWallIsOpen = false;

    void LoadOfferWall();
    void ShowOfferWall();

    void Start() override;
    void Update() override;
};

} // namespace Tovaro::Ads
