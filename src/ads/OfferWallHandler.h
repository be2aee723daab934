// A load button and a show button for the AdGate wall with a status line: the wall is loaded for the
// device's player, retried every requestDelay seconds until a load succeeds, and shown on request.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Tovaro::Ads {

class OfferWallHandler : public Engine::Component {
public:
    Engine::Ref<Engine::Button> showOfferWall_Btn;
    Engine::Ref<Engine::Button> loadOfferWall_Btn;
    float requestDelay = 5;
    float timeElapsedSinceLastRequest = 0;
    bool wallLoadedSuccessfully = false;
    Engine::Ref<Engine::Text> statusText;
    std::string wallCode;
    std::string userId;
    std::vector<std::string> subIds;

    void LoadOfferWall();
    void ShowOfferWall();

    void Start() override;
    void Update() override;

private:
    void Status(const std::string& text);
};

} // namespace Tovaro::Ads
