// The outline effect of a label: the colour drawn around its glyphs.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Tovaro {

class Outline : public Engine::Component {
public:
    Engine::Color effectColor{0, 0, 0, 0.5f};
};

} // namespace Tovaro
