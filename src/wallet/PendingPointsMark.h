// The small mark under the HUD's balance: "+N pending" while gains wait for the server, and once, for a few
// seconds, the news that the server refused one. Composed by the game scene's HUD.
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Text;
}

namespace Tovaro::Networking {

class PendingPointsMark : public Engine::Component {
public:
    static constexpr int idPending = 270; // "+{0} pending"
    static constexpr int idRefused = 271; // "{0} points were refused by the server"
    static constexpr float refusedSeconds = 5;

    Engine::Ref<Engine::Text> label;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Refresh();

private:
    Engine::EventToken changedToken, refusedToken;
    std::string refusedText;
    double refusedUntil = 0;
};

} // namespace Tovaro::Networking
