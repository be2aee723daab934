// Clips drawing and pointer hits of everything under its object to its rectangle (scroll view viewports).
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class RectMask : public Component {};

} // namespace Engine
