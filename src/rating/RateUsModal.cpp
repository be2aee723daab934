/*
 * Builds the rate-us panel and handles its two buttons, both of which store something, save the
 * preferences and destroy the panel. What they store steers RateUsManager::CheckRateUs: the answer
 * flag stops it for good, the refusal time holds it back for some days. BuildTemplate puts the
 * component on the panel's root and binds each button to it through a Ref.
 */
#include "src/rating/RateUsModal.h"

#include "engine/device/Device.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "src/core/PrefsExtensions.h"
#include "src/localization/LanguageManager.h"
#include "src/rating/RateUsDate.h"
#include "src/rating/RatingPrefKeys.h"
#include "src/ui/ModalCard.h"
#include "src/ui/PanelLabel.h"

namespace Tovaro::Rating {

namespace {

// Over the map and its popups, under the no-connection panel and the spinner.
constexpr int canvasSortingOrder = 15;

} // namespace

void RateUsModal::GoToPlayStoreEventButon() {
    Engine::Device& device = Engine::Device::Current();
    // The market scheme is resolved on Android by an installed store app, and the running
    // package's own name picks the page.
    device.OpenURL("market://details?id=" + device.packageInfo().packageName);
    // Set on the tap itself; whether the player really leaves a rating is not known here.
    PrefsExtensions::SetBool(RatingPrefKeys::RateUsAnswer, true);
    Engine::PlayerPrefs::Save();
    Engine::Destroy(sceneObject());
}

void RateUsModal::NotRateUsEventButon() {
    // This time starts the waiting period afresh, replacing that of an earlier refusal.
    RateUsDate::Write(Engine::WallClock::Now());
    Engine::PlayerPrefs::Save();
    Engine::Destroy(sceneObject());
}

Engine::SceneObject* RateUsModal::BuildTemplate(Engine::SceneObject* parent) {
    using Localization::LanguageManager;
    const Networking::ModalCard made = Networking::BuildModalCard(
        parent, "RateUsModal", canvasSortingOrder, 0.6f, {600, 520}, Engine::Color::FromHex("#FFF6FB"));
    // RateUsManager logs the null and leaves its shown reference empty, so a later return to the
    // map can try again.
    if (!made.root)
        return nullptr;
    Engine::SceneObject* card = made.card;
    // The component has to sit on the root: the handlers destroy sceneObject(), which takes the
    // whole card along, and RateUsManager looks for it there.
    auto* modal = made.root->AddComponent<RateUsModal>();

    Engine::Text* stars = Networking::AddPanelLabel(card, "Stars", {0, 170}, {540, 80}, 64,
                                                    Engine::Color::FromHex("#F5A623"), true);
    stars->text = "★★★★★";
    Networking::AddPanelLabel(card, "Title", {0, 85}, {540, 60}, 40, Engine::Color::FromHex("#7A1F45"), true)
        ->text = LanguageManager::GetStringId(titleTextId);
    Networking::AddPanelLabel(card, "Body", {0, -5}, {520, 110}, 28, Engine::Color::FromHex("#4A3B44"), false)
        ->text = LanguageManager::GetStringId(bodyTextId);

    Engine::Button* rate = Engine::UiFactory::CreateButton(
        card, "Rate", LanguageManager::GetStringId(rateTextId), Engine::Color::FromHex("#3DBE6B"));
    rate->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -120}, {380, 84});
    rate->onClick.Add([panel = Engine::Ref<RateUsModal>(modal)] {
        if (RateUsModal* m = panel.Get())
            m->GoToPlayStoreEventButon();
    });
    Engine::Button* notNow = Engine::UiFactory::CreateButton(
        card, "NotNow", LanguageManager::GetStringId(notNowTextId), Engine::Color::FromHex("#9B8A94"));
    notNow->sceneObject()->GetComponent<Engine::RectTransform>()->Place({0.5f, 0.5f}, {0, -210}, {380, 72});
    notNow->onClick.Add([panel = Engine::Ref<RateUsModal>(modal)] {
        if (RateUsModal* m = panel.Get())
            m->NotRateUsEventButon();
    });
    return made.root;
}

} // namespace Tovaro::Rating
