/*
 * Fetches the campaign list when the panel is enabled and turns each campaign into a table row
 * with text, picture and click action. Inicialize raises the loading overlay and starts the
 * request; OfferWallCallback lowers it, chooses which object to show and fills the rows. OnDisable
 * undoes all this, so each opening fetches a new list. Work that can outlast the panel or a row
 * holds a Ref and checks it on return.
 */
#include "src/ads/OfferWallManager.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"
#include "src/widgets/Row.h"
#include "src/widgets/Table.h"

#include <cstdio>

namespace Tovaro::Ads {

namespace {

using Networking::NetworkRequestCoroutines;

// Eight hex digits RRGGBBAA, as the rich-text colour tag reads them.
std::string Rgba(const Engine::Color& c) {
    // Clamped and rounded to the nearest step, 0.5 becoming 128 or "80"; the clamp keeps each
    // channel at two digits, so the tag has exactly eight.
    auto byte = [](float v) { return static_cast<unsigned>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// Both parameters are taken by value because a coroutine outlives the call: references to the
// caller's temporaries would dangle after the wait.
Engine::Routine Delayed(float seconds, std::function<void()> call) {
    co_await Engine::WaitForSeconds(seconds);
    call();
}

} // namespace

void OfferWallManager::OnEnable() {
    if (!isInicilized)
        Inicialize();
}

void OfferWallManager::OnDisable() {
    // A stopped request may no longer reach the callback that lowers the loading overlay, so it is
    // lowered here. Without a running request the overlay is left alone.
    if (request.IsRunning()) {
        NetworkRequestCoroutines::StopAsyncCoroutine(request);
        request = {};
        UI::Loading::CloseLoading();
    }
    if (Table* t = table.Get())
        t->RemoveAll();
    // Makes the next OnEnable fetch again, which it must, as the rows were just removed.
    isInicilized = false;
}

void OfferWallManager::Inicialize() {
    UI::Loading::ShowLoading();
    auto url = urlId.GetURLFormat(Data::ZarleData::ProvisionalDeviceID());
    if (!url) {
        UI::Loading::CloseLoading();
        return;
    }
    Engine::Ref<OfferWallManager> self(this);
    request = NetworkRequestCoroutines::AsyncClassRequestURL<OfferWall>(
        *url, [self](std::optional<OfferWall> reply) {
            // When the panel is gone the reply is dropped, but the overlay still has to come down.
            if (OfferWallManager* m = self.Get())
                m->OfferWallCallback(std::move(reply));
            else
                UI::Loading::CloseLoading();
        });
}

void OfferWallManager::OfferWallCallback(std::optional<OfferWall> reply) {
    // Forgetting the handle first means a later OnDisable has no finished request to stop and no
    // overlay to close.
    request = {};
    UI::Loading::CloseLoading();
    // No reply at all only logs and leaves both objects as they were; a reply with success false
    // switches to the no-offers object.
    if (!reply) {
        Engine::Log::Error("Ocorreu um erro inesperado no offerwall!");
        return;
    }
    DisponibleOffers(reply->success);
    if (!reply->success)
        return;
    isInicilized = true;
    InicializeOffers(*reply);
    // Moved last, since the rows are built from reply above.
    offerWall = std::move(reply);
}

void OfferWallManager::DisponibleOffers(bool enable) {
    if (Engine::SceneObject* o = offersShowObject.Get())
        o->SetActive(enable);
    if (Engine::SceneObject* o = notOffersShowObject.Get())
        o->SetActive(!enable);
}

void OfferWallManager::InicializeOffers(const OfferWall& wall) {
    Table* t = table.Get();
    if (!t)
        return;
    for (const Campaign& campaign : wall.campaigns)
        if (Row* row = t->AddRow())
            SetOffer(row, campaign);
}

// Title and description sit on two lines of one rich-text string. Their text is inserted as it
// came, so tags inside it would be read as tags too.
std::string OfferWallManager::RowTitle(const Campaign& campaign) const {
    auto part = [](const Engine::Color& color, int size, const std::string& text) {
        return "<color=#" + Rgba(color) + "><size=" + std::to_string(size) + ">" + text + "</size></color>";
    };
    return part(tittleColor, titleSize, campaign.title) + "\n" +
           part(descriptionColor, descriptionSize, campaign.description);
}

std::string OfferWallManager::RowPoints(int points) {
    char text[16];
    // 5 gives "+05" and 120 gives "+120". The longest int, with its sign, needs 12 characters and
    // the terminator, so 16 are enough.
    std::snprintf(text, sizeof text, "+%02d", points);
    return text;
}

void OfferWallManager::SetOffer(Row* row, const Campaign& campaign) {
    row->SetRowText(0, RowTitle(campaign));
    row->SetRowText(1, RowPoints(campaign.points));
    // The row can be removed by OnDisable before its picture arrives, so the callback checks both
    // the row and the sprite; a failed picture leaves the row with its text.
    Engine::Ref<Row> rowRef(row);
    NetworkRequestCoroutines::StartOnStaticRunner(NetworkRequestCoroutines::SpriteRequestURL(
        campaign.path_img, [rowRef](std::optional<std::shared_ptr<Engine::Sprite>> sprite) {
            if (Row* r = rowRef.Get(); r && sprite)
                r->SetSprite(0, *sprite);
        }));
    Engine::SceneObject* object = row->GetObject(0);
    Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
    // A row without a button on object 0 is still listed, but pressing it does nothing.
    if (!button)
        return;
    Engine::Ref<OfferWallManager> self(this);
    Engine::Ref<Engine::Button> buttonRef(button);
    // The campaign is captured by value, so the action does not depend on the reply it was read
    // from or on offerWall being replaced later.
    button->onClick.Add([self, buttonRef, campaign] {
        Engine::Device::Current().OpenURL(campaign.link);
        OfferWallManager* m = self.Get();
        if (!m)
            return;
        // With postback nothing is reported from here: the panel just closes after 0.2 seconds.
        // Otherwise the overlay stays up until the report has ended.
        if (campaign.postback) {
            m->ClosePanelAfter(0.2f);
            return;
        }
        UI::Loading::ShowLoading();
        m->SendCampingComplete(campaign, [self, buttonRef](bool success) {
            UI::Loading::CloseLoading();
            // Only a successful report disables the button; after a failure it can be pressed
            // again. The panel closes in either case.
            if (Engine::Button* b = buttonRef.Get(); b && success)
                b->interactable = false;
            if (OfferWallManager* again = self.Get())
                again->ClosePanelAfter(0.8f);
        });
    });
}

// When no address can be built the callback still gets false, as the caller waits for it to lower
// the overlay. The gain is requested in both cases, under a name such as "offerwall_7" for id 7.
void OfferWallManager::SendCampingComplete(const Campaign& campaign, std::function<void(bool)> callback) {
    auto url = urlIdOfferNoPostback.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), campaign.id,
                                                 campaign.points);
    if (url)
        StartRoutine(NetworkRequestCoroutines::ClassRequestURL(*url, std::move(callback)));
    else if (callback)
        callback(false);
    // The ledger decides the amount and whether the campaign may be credited at all; the report's reply is
    // not awaited, as the game always did.
    Networking::ZarleApi::SetPointsGainType("offerwall_" + std::to_string(campaign.id), campaign.points);
}

void OfferWallManager::ClosePanelAfter(float seconds) {
    // closePanel is copied when the wait begins, so changing the member meanwhile does not affect
    // a close already pending.
    StartRoutine(Delayed(seconds, [close = closePanel] {
        if (close)
            close();
    }));
}

} // namespace Tovaro::Ads
