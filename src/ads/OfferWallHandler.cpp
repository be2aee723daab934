/*
 * Drives a load button, a show button and a status line around AdGateManager. Start takes the
 * device's id and begins the first load; Update repeats the request on a timer until the success
 * callback sets wallLoadedSuccessfully. The buttons follow the callbacks: success enables show,
 * failure disables show and gives load back.
 */
#include "src/ads/OfferWallHandler.h"

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/ads/AdGateManager.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Ads {

namespace {

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool value) {
    if (Engine::Button* b = button.Get())
        b->interactable = value;
}

} // namespace

// The log gets the text even when the panel has no status label.
void OfferWallHandler::Status(const std::string& text) {
    if (Engine::Text* t = statusText.Get())
        t->text = text;
    Engine::Log::Info(text);
}

void OfferWallHandler::Start() {
    // Replaces whatever userId the scene had set; an empty id or wall code leaves a hint in the
    // status line in place of the first load.
    userId = Data::ZarleData::ProvisionalDeviceID();
    if (userId.empty())
        Status("User ID is Null In Kindly Save the Player ID and Press Load Offer Button");
    else if (wallCode.empty())
        Status("Wall ID is Null In Kindly Enter the Wall ID and Press Load Offer Button");
    else
        LoadOfferWall();
}

void OfferWallHandler::Update() {
    timeElapsedSinceLastRequest += Engine::Time::deltaTime();
    // The timer runs on while a wall is loaded; the flag is what stops the requests. With
    // requestDelay 5 the request goes out on the first frame past 5 seconds.
    if (timeElapsedSinceLastRequest > requestDelay && !wallLoadedSuccessfully) {
        LoadOfferWall();
        timeElapsedSinceLastRequest = 0;
    }
}

void OfferWallHandler::LoadOfferWall() {
    // Disabled before the request so that a press cannot start another while this one is pending;
    // the failure callback enables it again, and after a success ShowOfferWall does.
    SetInteractable(loadOfferWall_Btn, false);
    Engine::Ref<OfferWallHandler> self(this);
    AdGateManager::LoadOfferWall(
        wallCode, userId, subIds,
        [self] {
            if (OfferWallHandler* h = self.Get()) {
                SetInteractable(h->showOfferWall_Btn, true);
                h->Status("Offers Loaded Successfully");
                h->wallLoadedSuccessfully = true;
            }
        },
        [self](int code) {
            if (OfferWallHandler* h = self.Get()) {
                h->wallLoadedSuccessfully = false;
                SetInteractable(h->showOfferWall_Btn, false);
                SetInteractable(h->loadOfferWall_Btn, true);
                h->Status("Offer loading failed with errorcode " + std::to_string(code));
            }
        });
}

void OfferWallHandler::ShowOfferWall() {
    if (wallLoadedSuccessfully) {
        Engine::Ref<OfferWallHandler> self(this);
        AdGateManager::ShowOfferWall(
            [self] {
                if (OfferWallHandler* h = self.Get())
                    h->Status("Showing Offers");
            },
            [self] {
                if (OfferWallHandler* h = self.Get()) {
                    SetInteractable(h->showOfferWall_Btn, false);
                    h->Status("No more offers, Please load some more");
                }
            });
    }
    // Runs whether or not a wall was shown, so a press on show always makes a manual load possible
    // again.
    SetInteractable(loadOfferWall_Btn, true);
}

} // namespace Tovaro::Ads
