// A simple alert box: one text element that callers fill with the message.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace Engine {
class Text;
}

namespace Tovaro::UI {

// No scene composes this yet; the account scene will.
class ModalAlert : public Engine::Component {
public:
    Engine::Ref<Engine::Text> text;

    void SetText(const std::string& message);
};

} // namespace Tovaro::UI
