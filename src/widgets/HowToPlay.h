// The five-page how-to-play guide: one text and one picture per page, previous and next buttons.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/widgets/WidgetsPrefKeys.h"

namespace Engine {
class SceneObject;
}

namespace Tovaro {

// No scene composes this yet; the start screen scene will.
class HowToPlay : public Engine::Component {
public:
    static constexpr const char* stepKey = WidgetsPrefKeys::HowToPlayStep;

    Engine::Ref<Engine::SceneObject> modal;
    Engine::Ref<Engine::SceneObject> textStep1, textStep2, textStep3, textStep4, textStep5;
    Engine::Ref<Engine::SceneObject> imageStep1, imageStep2, imageStep3, imageStep4, imageStep5;
    Engine::Ref<Engine::SceneObject> previousButton;
    Engine::Ref<Engine::SceneObject> nextButton;

    void Start() override;

    void ShowModal();
    void CloseModal();
    void NextClick();
    void PreviousClick();
    // Page 1 shown, pages 2 to 5 hidden, previous hidden, next shown, "HowToPlayStep" = 1.
    void ResetPages();

private:
    void ShowPage(int page, bool show);
    void Move(int from, int to);
};

} // namespace Tovaro
