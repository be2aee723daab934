/*
 * Builds the no-connection panel in code: a modal card with an icon, a title, an explanation and a
 * countdown line. The ConnectionModal component sits on the root and holds only the countdown
 * text, which ConnectionModalManager rewrites while it waits.
 */
#include "src/ui/ConnectionModal.h"

#include "engine/render/Procedural.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/localization/LanguageManager.h"
#include "src/ui/ModalCard.h"
#include "src/ui/PanelLabel.h"

namespace Tovaro::Networking {

namespace {

// Above the loading spinner: a lost connection must be visible even while a call waits.
constexpr int canvasSortingOrder = 31000;

} // namespace

// Returns the root of the new panel, or null when the card could not be built.
Engine::SceneObject* ConnectionModal::BuildTemplate(Engine::SceneObject* parent) {
    const ModalCard made = BuildModalCard(parent, "CanvasConnectionModal", canvasSortingOrder, 0.7f,
                                          {600, 520}, Engine::Color::FromHex("#FFF6FB"));
    Engine::SceneObject* root = made.root;
    if (!root)
        return nullptr;
    Engine::SceneObject* card = made.card;

    // The rows are placed around the card's centre and do not overlap: the icon spans 115 to 225,
    // the title 50 to 110, the body -65 to 45 and the countdown -215 to -105, within the card's
    // half height of 260.
    Engine::SceneObject* icon = Engine::CreateObject("Icon", card);
    icon->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 170}, {110, 110});
    auto* iconImage = icon->AddComponent<Engine::Image>();
    iconImage->sprite = Engine::Procedural::Circle(96);
    iconImage->color = Engine::Color::FromHex("#E2457A");

    Engine::Text* mark = AddPanelLabel(icon, "Mark", {0, 0}, {110, 110}, 72, Engine::Color::White(), true);
    mark->text = "!";

    Engine::Text* title =
        AddPanelLabel(card, "Title", {0, 80}, {540, 60}, 40, Engine::Color::FromHex("#7A1F45"), true);
    // Title and body are looked up once, here; a panel already built keeps its language.
    title->text = Localization::LanguageManager::GetStringId(titleTextId);
    Engine::Text* body =
        AddPanelLabel(card, "Body", {0, -10}, {520, 110}, 26, Engine::Color::FromHex("#4A3B44"), false);
    body->text = Localization::LanguageManager::GetStringId(bodyTextId);
    // Left without text, because the countdown routine fills it.
    Engine::Text* time =
        AddPanelLabel(card, "TimeText", {0, -160}, {520, 110}, 32, Engine::Color::FromHex("#E2457A"), true);

    auto* modal = root->AddComponent<ConnectionModal>();
    modal->timeText = time;
    return root;
}

} // namespace Tovaro::Networking
