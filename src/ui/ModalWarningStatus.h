// The system-status warning panel: the server's title and text and a picture for the warning type; its
// destruction takes the whole panel with it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class SceneObject;
class Text;
} // namespace Engine

namespace Tovaro::Networking {

class ModalWarningStatus : public Engine::Component {
public:
    Engine::Ref<Engine::Text> warning;
    Engine::Ref<Engine::Text> titleWarning;
    Engine::Ref<Engine::Image> spriteStatus;
    // The root object of the panel; its own object when not set.
    Engine::Ref<Engine::SceneObject> panel;

    void OnDestroy() override;
    // The panel's close button.
    void Close();

    // The built-in panel: a dimmed screen and a card with the picture, title, text and a close button.
    static Engine::SceneObject* BuildTemplate(Engine::SceneObject* parent);
};

} // namespace Tovaro::Networking
