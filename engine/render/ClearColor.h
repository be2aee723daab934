// The colour the frame is cleared to before drawing, set on the main camera's object.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

class ClearColor : public Component {
public:
    Color color{0.12f, 0.13f, 0.2f, 1};
};

} // namespace Engine
