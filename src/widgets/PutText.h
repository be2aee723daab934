// Writes fixed texts into a screen's labels every time the screen opens.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Text;
}

namespace Tovaro {

// No scene composes this yet; the account scene will.
class PutText : public Engine::Component {
public:
    std::vector<std::pair<Engine::Ref<Engine::Text>, std::string>> textsValues;

    void OnEnable() override;
};

} // namespace Tovaro
