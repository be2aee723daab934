// The no-connection panel: a text that shows the reconnection countdown.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Networking {

class ConnectionModal : public Engine::Component {
public:
    static constexpr int titleTextId = 20;
    static constexpr int bodyTextId = 21;

    Engine::Ref<Engine::Text> timeText;

    // The built-in panel: a canvas over everything, a dimmed screen and a card with a title, an
    // explanation and the countdown.
    static Engine::SceneObject* BuildTemplate(Engine::SceneObject* parent);
};

} // namespace Tovaro::Networking
