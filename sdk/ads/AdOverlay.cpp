/*
 * Builds a full-screen advert from UI objects, counts it down and tells the game through
 * callbacks. Present draws the canvas, attaches the component and starts Play, which runs the
 * countdown and then offers the close button; Close ends the advert. A flag shared by the whole
 * program marks an advert as on screen: Present sets it, and Close or OnDestroy clears it. For a
 * rewarded advert that runs its course, the callbacks come as opening, reward, closed.
 */
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/BannerView.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <cmath>

namespace Sdk::Ads {

namespace {

bool& Showing() {
    static bool showing = false;
    return showing;
}

const Engine::Color kDim{0.02f, 0.02f, 0.06f, 0.92f};
const Engine::Color kCard{0.16f, 0.55f, 0.85f, 1};
const Engine::Color kText{1, 1, 1, 1};
const Engine::Color kClose{0.1f, 0.1f, 0.15f, 0.9f};

} // namespace

bool AdOverlay::IsShowing() {
    return Showing();
}

bool AdOverlay::IsAdvertContent(Engine::SceneObject* object) {
    Engine::SceneObject* root = object;
    // Climbs to the topmost parent, since the overlay component and the banner's canvas name sit
    // on the root. A null object gives false.
    while (root && root->GetParent())
        root = root->GetParent();
    return root && (root->GetComponent<AdOverlay>() != nullptr || root->name == BannerView::kCanvasName);
}

bool AdOverlay::Present(Presentation p) {
    Engine::SceneManager* scenes = Engine::SceneManager::Current();
    // Both refusals come before the flag is set and before anything is drawn, so a failed call has
    // nothing to undo.
    if (Showing() || !scenes)
        return false;
    Showing() = true;
    Engine::Canvas* canvas = Engine::UiFactory::CreateCanvas(scenes->GetActiveScene(), "AdOverlay");
    canvas->sortingOrder = kSortingOrder;
    canvas->ignoreReserved = true;
    Engine::SceneObject* root = canvas->sceneObject();
    Engine::DontDestroyOnLoad(root);
    // The dim takes every click: nothing of the game below reacts while the advert plays.
    Engine::Image* dim = Engine::UiFactory::CreatePanel(root, "Dim", kDim);
    dim->raycastTarget = true;
    Engine::Image* card = Engine::UiFactory::CreatePanel(root, "Card", kCard, 24);
    card->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {560, 700});
    Engine::Text* title = Engine::UiFactory::CreateText(card->sceneObject(), "Title", p.title, 44, kText);
    title->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 1}, {0, -140}, {440, 100});
    Engine::Text* body = Engine::UiFactory::CreateText(
        card->sceneObject(), "Body", "Tovaro test advert\nA stand-in of the ad network", 30, kText);
    body->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, {500, 200});
    Engine::Text* count = Engine::UiFactory::CreateText(card->sceneObject(), "Countdown", "", 36, kText);
    count->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0}, {0, 170}, {500, 60});
    Engine::Button* closeButton = Engine::UiFactory::CreateButton(card->sceneObject(), "Close", "X", kClose);
    closeButton->sceneObject()->GetComponent<Engine::RectTransform>()->Place({1, 1}, {-50, -50}, {72, 72});

    auto* overlay = root->AddComponent<AdOverlay>();
    // Moved only after the title text has been built from p; later code must read
    // overlay->presentation instead.
    overlay->presentation = std::move(p);
    overlay->countdown = Engine::Ref<Engine::Text>(count);
    overlay->close = Engine::Ref<Engine::Button>(closeButton);
    // A rewarded advert may be left at once (and earns nothing); another one only once it has played.
    closeButton->sceneObject()->SetActive(overlay->presentation.rewarded);
    Engine::Ref<AdOverlay> self(overlay);
    // The click handler holds a Ref and tests it, so a click that finds the overlay gone does
    // nothing.
    closeButton->onClick.Add([self] {
        if (AdOverlay* o = self.Get())
            o->Close();
    });
    // Called before the routine starts, so the game hears of the opening before any reward, even
    // with a length of zero.
    if (overlay->presentation.onOpening)
        overlay->presentation.onOpening();
    overlay->StartRoutine(overlay->Play());
    return true;
}

Engine::Routine AdOverlay::Play() {
    // Fractions round up to whole seconds: 2.5 shows 3, 2, 1 and plays for three seconds. Zero or
    // less skips the loop and ends the advert at once.
    for (int left = static_cast<int>(std::ceil(presentation.seconds)); left > 0; --left) {
        if (Engine::Text* t = countdown.Get())
            t->text = presentation.rewarded ? "Reward in " + std::to_string(left) + " s"
                                            : std::to_string(left) + " s";
        co_await Engine::WaitForSecondsRealtime(1.0f);
    }
    if (presentation.rewarded) {
        rewardGiven = true;
        if (Engine::Text* t = countdown.Get())
            t->text = "Reward earned";
        // The reward comes before the close, as the game relies on.
        if (presentation.onReward)
            presentation.onReward();
    } else if (Engine::Text* t = countdown.Get()) {
        t->text = "";
    }
    // Matters for adverts without a reward, whose button was hidden until now; a rewarded one
    // already shows it.
    if (Engine::Button* b = close.Get())
        b->sceneObject()->SetActive(true);
}

void AdOverlay::Close() {
    if (closed)
        return;
    // Set first, so a second click cannot run onClosed again.
    closed = true;
    // Cleared before onClosed runs, which lets that callback present the next advert.
    Showing() = false;
    // Copied out because the presentation belongs to the object that is about to be destroyed.
    auto onClosed = presentation.onClosed;
    Engine::Destroy(sceneObject());
    if (onClosed)
        onClosed();
}

// After a normal close the flag is left alone: onClosed may already have presented another advert,
// and clearing it then would allow two at once.
void AdOverlay::OnDestroy() {
    // An overlay destroyed with its scene (the app ending) leaves no advert counted as on screen.
    if (!closed)
        Showing() = false;
}

} // namespace Sdk::Ads
