// Stacks the active children of its object top to bottom, full width, and sizes the object to fit them.
#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class VerticalLayoutGroup : public Component {
public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    // Grow or shrink this object's height to the stacked children (for scroll view content).
    bool fitHeight = true;

    // Children keep their own height (sizeDelta.y); runs every LateUpdate and may be called at once.
    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};

} // namespace Engine
