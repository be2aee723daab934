/*
 * Builds the permission dialog and the message banner, each a root object with its own canvas and
 * a rounded card at the top edge. TopCard and Label make the shared parts; ShowPrompt then adds
 * two buttons, while ShowBanner turns the whole card into one. Both return the root, but the
 * dialog destroys itself once answered, whereas the banner stays until its caller destroys it.
 */
#include "sdk/push/PushPanels.h"

#include "engine/render/Procedural.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <memory>

namespace Sdk::Push::PushPanels {

namespace {

// Over the game's panels, under the no-connection panel, as the system's own surfaces are.
constexpr int kPromptSortingOrder = 30000;
// One higher than the prompt, so a banner that arrives while the dialog is open is drawn over it.
constexpr int kBannerSortingOrder = 30001;

// Leaves the sorting order to the caller. The card hangs 20 units below the top edge, so the
// dialog's 210 units of height cover 20 to 230.
Engine::SceneObject* TopCard(Engine::SceneObject* root, Engine::Vector2 size) {
    root->AddComponent<Engine::RectTransform>()->Stretch();
    root->AddComponent<Engine::Canvas>();
    Engine::SceneObject* card = Engine::CreateObject("Card", root);
    // Anchored at the top edge, which is also the card's pivot.
    card->AddComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -20}, size);
    auto* image = card->AddComponent<Engine::Image>();
    image->sprite = Engine::Procedural::RoundedRect(static_cast<int>(size.x), static_cast<int>(size.y), 28);
    image->color = Engine::Color::FromHex("#F4F4F7");
    image->raycastTarget = true;
    return card;
}

Engine::Text* Label(Engine::SceneObject* parent, const char* name, Engine::Vector2 position,
                    Engine::Vector2 size, int fontSize, bool bold, const std::string& text) {
    Engine::SceneObject* object = Engine::CreateObject(name, parent);
    // Positions count from the card's centre: the dialog's title at 70 with height 40 spans 50 to
    // 90, below the card's upper edge at 105.
    object->AddComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, position, size);
    auto* label = object->AddComponent<Engine::Text>();
    label->fontSize = fontSize;
    label->bold = bold;
    label->color = Engine::Color::FromHex("#202124");
    // Whatever the service sends is shown as it is written, never as markup.
    label->richText = false;
    label->text = text;
    return label;
}

} // namespace

Engine::SceneObject* ShowPrompt(const PushPromptTexts& texts, std::function<void(bool accepted)> answer) {
    Engine::SceneObject* root = Engine::CreateObject(OneSignal::kPromptName);
    Engine::SceneObject* card = TopCard(root, {660, 210});
    root->GetComponent<Engine::Canvas>()->sortingOrder = kPromptSortingOrder;
    Label(card, "Title", {0, 70}, {600, 40}, 28, true, texts.title);
    Label(card, "Message", {0, 18}, {620, 60}, 20, false, texts.message);
    // Both buttons share this one slot, so whichever is tapped first empties it and later taps do
    // nothing.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto bind = [root = root->GetRef(), once](Engine::Button* button, bool accepted) {
        button->onClick.Add([root, once, accepted] {
            if (!*once)
                return;
            // Moved to a local so that the handler outlives the slot and the dialog. The slot is
            // then set to null explicitly, because a moved-from std::function has no specified
            // content.
            auto handler = std::move(*once);
            *once = nullptr;
            if (Engine::SceneObject* r = root.Get())
                Engine::Destroy(r);
            handler(accepted);
        });
    };
    Engine::Button* deny =
        Engine::UiFactory::CreateButton(card, "Deny", texts.deny, Engine::Color::FromHex("#9AA0A6"));
    // With the other button at 150, the pair spans -285 to -15 and 15 to 285, inside the card's
    // half width of 330.
    deny->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {-150, -64}, {270, 56});
    bind(deny, false);
    Engine::Button* allow =
        Engine::UiFactory::CreateButton(card, "Allow", texts.allow, Engine::Color::FromHex("#1A73E8"));
    allow->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {150, -64}, {270, 56});
    bind(allow, true);
    return root;
}

Engine::SceneObject* ShowBanner(const OSNotificationOpenedResult& message, std::function<void()> tapped) {
    Engine::SceneObject* root = Engine::CreateObject(OneSignal::kBannerName);
    // ShowMessages holds this root across frames and destroys it itself, so a scene load must not
    // take it away first.
    Engine::DontDestroyOnLoad(root);
    Engine::SceneObject* card = TopCard(root, {680, 150});
    root->GetComponent<Engine::Canvas>()->sortingOrder = kBannerSortingOrder;
    Label(card, "Title", {0, 36}, {620, 44}, 28, true, message.title);
    Label(card, "Body", {0, -22}, {620, 64}, 22, false, message.body);
    auto* button = card->AddComponent<Engine::Button>();
    button->onClick.Add(std::move(tapped));
    return root;
}

} // namespace Sdk::Push::PushPanels
