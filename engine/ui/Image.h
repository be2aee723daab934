// A UI picture: a sprite (or a plain colour without one) filling its rectangle, optionally only partly.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class FillMethod { None, Horizontal, Vertical };
// Sliced keeps the sprite's border unstretched (one canvas unit per sprite pixel), so corners stay round.
enum class ImageType { Simple, Sliced };

class Image : public Component, public IUiDrawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::None;
    // With a fill method, the part of the picture shown: from the left (horizontal) or the bottom (vertical).
    float fillAmount = 1;
    bool preserveAspect = false;
    // Takes the pointer (and blocks what is under it) when true.
    bool raycastTarget = true;

    // Tinted by a Selectable on the same object.
    void DrawUi(const UiView& view) const override;
};

} // namespace Engine
