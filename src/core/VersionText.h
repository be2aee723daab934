// Shows the game's version text in a label when it starts.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace Tovaro {

class VersionText : public Engine::Component {
public:
    Engine::Text* text = nullptr; // set where the scene is composed

    void Start() override;
};

} // namespace Tovaro
