// Fades and locks a whole UI subtree: its alpha multiplies everything under it, and it can stop the pointer.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Engine
