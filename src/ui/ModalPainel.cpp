/*
 * Writes a Custom page's title, text and picture into its linked elements whenever the page is
 * enabled, which showing and closing it control through its object's active state.
 */
#include "src/ui/ModalPainel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tovaro::UI {

void ModalPainel::OnEnable() {
    // Simple pages keep their composed content, and onEnablePainelEvent does not fire for them.
    if (typePainel != TypePainel::Custom)
        return;
    if (Engine::Text* text = titleText.Get())
        text->text = title;
    if (Engine::Text* text = descriptionText.Get())
        text->text = description;
    if (Engine::Image* picture = image.Get())
        picture->sprite = spriteImage;
    onEnablePainelEvent.Invoke();
}

void ModalPainel::ShowPainel() {
    sceneObject()->SetActive(true);
}

void ModalPainel::ClosePainel() {
    sceneObject()->SetActive(false);
}

} // namespace Tovaro::UI
