/*
 * Keeps an AdGate wall ready behind a button and hides the button's parent until the player has
 * come far enough. Update is the driver: once a load has reported back and no wall is loaded or
 * open, it counts up requestDelay and loads again. The callbacks of LoadOfferWall and
 * ShowOfferWall set the three flags that Update reads, so a new path through them must leave those
 * flags consistent.
 */
#include "src/ads/OfferWallEventHeadler.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "src/ads/AdGateManager.h"
#include "src/wallet/WalletPrefKeys.h"

namespace Tovaro::Ads {

void OfferWallEventHeadler::Start() {
    if (loadOnStart)
        LoadOfferWall();
}

void OfferWallEventHeadler::Update() {
    Engine::Button* button = showOfferWallButton.Get();
    Engine::SceneObject* holder =
        button && button->sceneObject()->GetParent() ? button->sceneObject()->GetParent() : nullptr;
    const int lastLevel = Engine::PlayerPrefs::GetInt(WalletPrefKeys::LastLevelPlayed);
    // With levelButtonInteractable 4, a last level of 2 gives 3 and hides the holder, while 3
    // gives 4 and shows it. The return also keeps the retry timer still while hidden.
    if (lastLevel + 1 < levelButtonInteractable) {
        if (holder)
            holder->SetActive(false);
        return;
    }
    if (holder && !holder->activeSelf())
        holder->SetActive(true);
    // loadCallbackIsConclued starts false, so with loadOnStart off nothing is loaded here until
    // LoadOfferWall has been called once from elsewhere.
    if (!loadCallbackIsConclued || offerWallIsOpen || offerWallIsloaded)
        return;
    timeElapsedSinceLastRequest += Engine::Time::deltaTime();
    if (timeElapsedSinceLastRequest > requestDelay) {
        LoadOfferWall();
        timeElapsedSinceLastRequest = 0;
    }
}

void OfferWallEventHeadler::LoadOfferWall() {
    // Cleared before the request: Update then starts no second load while this one is pending, and
    // a callback that ran inside the call would not have its result overwritten.
    loadCallbackIsConclued = false;
    // The callbacks may come after this component is gone, so they go through a Ref and not
    // through this.
    Engine::Ref<OfferWallEventHeadler> self(this);
    AdGateManager::LoadOfferWall(
        wallCode, userId, subIds,
        [self] {
            OfferWallEventHeadler* h = self.Get();
            if (!h)
                return;
            if (Engine::Button* b = h->showOfferWallButton.Get())
                b->interactable = true;
            Engine::Log::Info("Offers Loaded Successfully");
            h->offerWallIsloaded = true;
            h->loadCallbackIsConclued = true;
        },
        [self](int code) {
            OfferWallEventHeadler* h = self.Get();
            if (!h)
                return;
            h->offerWallIsloaded = false;
            if (Engine::Button* b = h->showOfferWallButton.Get())
                b->interactable = false;
            Engine::Log::Info("Offer loading failed with errorcode " + std::to_string(code));
            h->loadCallbackIsConclued = true;
        });
}

void OfferWallEventHeadler::ShowOfferWall() {
    if (!offerWallIsloaded)
        return;
    Engine::Ref<OfferWallEventHeadler> self(this);
    AdGateManager::ShowOfferWall(
        [self] {
            Engine::Log::Info("Showing Offers");
            if (OfferWallEventHeadler* h = self.Get())
                h->offerWallIsOpen = true;
        },
        [self] {
            OfferWallEventHeadler* h = self.Get();
            if (!h)
                return;
            if (Engine::Button* b = h->showOfferWallButton.Get())
                b->interactable = false;
            h->offerWallIsOpen = false;
            // Dropping the loaded flag is what lets Update count towards the next load. Both flags
            // change before onWallClosed, so its receiver already sees the wall as closed.
            h->offerWallIsloaded = false;
            Engine::Log::Info("No more offers, Please load some more");
            if (h->onWallClosed)
                h->onWallClosed();
        });
}

} // namespace Tovaro::Ads
