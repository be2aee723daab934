/*
 * Builds the request from the device identifier, the friend's code and the player's own code,
 * waits for it under the loading overlay, and saves a mark in the prefs only when the server
 * accepts.
 */
#include "src/referral/FriendCodeRequest.h"

#include "engine/prefs/PlayerPrefs.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/referral/ReferralPrefKeys.h"
#include "src/ui/Loading.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Referral {

// The routine writes through answer while it runs, so the caller must keep that object alive until
// the routine ends.
Engine::Routine SendFriendCode(const LocalizeURL::URLId& urlId, std::string friendCode,
                               FriendCodeAnswer& answer) {
    auto url = urlId.GetURLFormat(Data::ZarleData::ProvisionalDeviceID(), friendCode,
                                  Data::ZarleData::InviteCodeUser());
    if (!url)
        co_return;
    answer.sent = true;
    UI::Loading::ShowLoading();
    Engine::Routine request = Networking::NetworkRequestCoroutines::ClassRequestURL<ResultSetIndicatedByCode>(
        *url, [&answer](std::optional<ResultSetIndicatedByCode> r) { answer.reply = std::move(r); });
    co_await request;
    UI::Loading::CloseLoading();
    if (!answer.Accepted())
        co_return;
    Engine::PlayerPrefs::SetInt(ReferralPrefKeys::PointsIndicationRecupered, 1);
    Engine::PlayerPrefs::Save();
}

} // namespace Tovaro::Referral
