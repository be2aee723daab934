// A picture that follows the current language: the sprite-id-th sprite of the language's list.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class SpriteRenderer;
} // namespace Engine

namespace Tovaro::Localization {

// No scene composes this yet; the start screen scene will.
class LocalizeSpriteId : public Engine::Component {
public:
    int spriteId = 0;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    void Awake() override;
};

} // namespace Tovaro::Localization
