// A flag on a map object that says whether its level was chosen on purpose rather than at random.
#pragma once

#include "engine/scene/Component.h"

namespace Tovaro {

// No scene composes this yet; the map scene will.
class VerifyLevel : public Engine::Component {
public:
    bool NotRandom = false;
};

} // namespace Tovaro
