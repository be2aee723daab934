// One page of a modal panel: fixed content (Simple) or a title, text and picture written when shown (Custom).
#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
class Sprite;
class Text;
} // namespace Engine

namespace Tovaro::UI {

enum class TypePainel { Simple = 0, Custom = 1 };

class ModalPainel : public Engine::Component {
public:
    TypePainel typePainel = TypePainel::Simple;
    std::string title;
    std::string description;
    std::shared_ptr<Engine::Sprite> spriteImage;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> descriptionText;
    Engine::Ref<Engine::Image> image;

    bool showCustomButton = false;
    std::string customButtonText;
    Engine::Event<> onCustomEvent;
    Engine::Event<> onEnablePainelEvent;

    Engine::Ref<ModalPainel> previousPainel;
    Engine::Ref<ModalPainel> nextPainel;

    void OnEnable() override;

    void ShowPainel();
    void ClosePainel();
};

} // namespace Tovaro::UI
