// The built-in "Loading" panel: a ring of dots turning over a dimmed screen, with a caption.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace Engine {
class Image;
class SceneObject;
class Sprite;
class Text;
} // namespace Engine

namespace Tovaro::UI {

class LoadingSpinner : public Engine::Component {
public:
    static constexpr int frameCount = 12;
    static constexpr float framesPerSecond = 12;
    // The caption's text id ("Carregando...").
    static constexpr int captionTextId = 3;

    Engine::Ref<Engine::Image> ring;
    Engine::Ref<Engine::Text> caption;

    void OnEnable() override;
    void Update() override;

    // Builds an inactive panel that fills its parent and takes every pointer press.
    static Engine::SceneObject* BuildTemplate(Engine::SceneObject* parent);
    // Frame i of the turning ring: the lit dot is i, the ones behind it fade.
    static std::shared_ptr<Engine::Sprite> RingFrame(int index);
    int CurrentFrame() const { return shownFrame; }

private:
    void ShowFrame(int index);
    int shownFrame = -1;
};

} // namespace Tovaro::UI
