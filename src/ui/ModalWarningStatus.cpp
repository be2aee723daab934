/*
 * Builds the system-status warning panel and ties its lifetime to one component. BuildTemplate
 * creates the object tree and hands the component references to the texts and picture, through
 * which other code fills in the actual warning. Closing destroys the root, and destroying the
 * component by other means takes the root along.
 */
#include "src/ui/ModalWarningStatus.h"

#include "engine/render/Procedural.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/ui/PanelLabel.h"
#include "src/ui/StatusPictures.h"

namespace Tovaro::Networking {

namespace {

constexpr int closeTextId = 6;
constexpr int headingTextId = 22;

} // namespace

// Matters when the component sits on a different object than the panel's root. For the built-in
// panel the two are the same object, so nothing more is destroyed here; the pending check avoids a
// second destroy when the root is already on its way out.
void ModalWarningStatus::OnDestroy() {
    Engine::SceneObject* root = panel.Get();
    if (root && root != sceneObject() && !root->IsDestroyPending())
        Engine::Destroy(root);
}

// Falls back to the component's own object when panel is unset or already gone.
void ModalWarningStatus::Close() {
    Engine::SceneObject* root = panel.Get();
    Engine::Destroy(root ? root : sceneObject());
}

Engine::SceneObject* ModalWarningStatus::BuildTemplate(Engine::SceneObject* parent) {
    Engine::SceneObject* root = Engine::CreateObject("ModalWarning", parent);
    if (!root)
        return nullptr;
    root->AddComponent<Engine::RectTransform>()->Stretch();
    auto* dim = root->AddComponent<Engine::Image>();
    dim->color = Engine::Color(0, 0, 0, 0.55f);
    // The dim covers the whole parent and takes presses, so what lies behind cannot be used while
    // the warning is open.
    dim->raycastTarget = true;

    Engine::SceneObject* card = Engine::CreateObject("Card", root);
    card->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {620, 680});
    auto* cardImage = card->AddComponent<Engine::Image>();
    cardImage->sprite = Engine::Procedural::RoundedRect(620, 680, 48);
    cardImage->color = Engine::Color::White();

    // Positions in the card are offsets from its centre, so its 680 height runs from 340 to -340.
    // Taking each part as centred on its position, the picture spans 285 to 135, the title 125 to
    // 55, the text 45 to -145 and the button -213 to -297. Changing one height means checking its
    // neighbours.
    Engine::SceneObject* picture = Engine::CreateObject("Picture", card);
    picture->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 210}, {150, 150});
    auto* pictureImage = picture->AddComponent<Engine::Image>();
    pictureImage->sprite = StatusPictures::Default();
    pictureImage->raycastTarget = false;

    Engine::Text* title =
        AddPanelLabel(card, "Title", {0, 90}, {560, 70}, 38, Engine::Color::FromHex("#1F2A44"), true);
    title->text = Localization::LanguageManager::GetStringId(headingTextId);
    // Left without text here; it is reached through the component's warning reference.
    Engine::Text* body =
        AddPanelLabel(card, "Text", {0, -50}, {540, 190}, 26, Engine::Color::FromHex("#3C4A5E"), false);

    Engine::SceneObject* button = Engine::CreateObject("CloseButton", card);
    button->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -255}, {300, 84});
    auto* buttonImage = button->AddComponent<Engine::Image>();
    buttonImage->sprite = Engine::Procedural::RoundedRect(300, 84, 42);
    buttonImage->color = Engine::Color::FromHex("#3478E6");
    auto* closeButton = button->AddComponent<Engine::Button>();
    Engine::Text* closeLabel =
        AddPanelLabel(button, "Label", {0, 0}, {300, 84}, 30, Engine::Color::White(), true);
    closeLabel->text = Localization::LanguageManager::GetStringId(closeTextId);

    auto* modal = root->AddComponent<ModalWarningStatus>();
    modal->warning = body;
    modal->titleWarning = title;
    modal->spriteStatus = pictureImage;
    modal->panel = root;
    // The click handler holds a weak reference, so a click after the component is gone does
    // nothing.
    Engine::Ref<ModalWarningStatus> self(modal);
    closeButton->onClick.Add([self] {
        if (ModalWarningStatus* m = self.Get())
            m->Close();
    });
    return root;
}

} // namespace Tovaro::Networking
