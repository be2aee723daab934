/*
 * Awake stores the device identifier and starts Fetch when no invite code is stored; Fetch writes
 * one only from a successful, non-empty reply. A failure leaves the key absent, and that absence
 * is what makes the next Awake ask again.
 */
#include "src/referral/GenerateInviteCode.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/referral/ReferralReplies.h"
#include "src/sync/SyncPrefKeys.h"
#include "src/wallet/WalletPrefKeys.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Referral {

using Networking::NetworkRequestCoroutines;

void GenerateInviteCode::Awake() {
    // The key is tested first, so an identifier already stored is not overwritten.
    if (!Engine::PlayerPrefs::HasKey(SyncPrefKeys::provisionaldeviceid)) {
        Engine::PlayerPrefs::SetString(SyncPrefKeys::provisionaldeviceid,
                                       Data::ZarleData::ProvisionalDeviceID());
        Engine::PlayerPrefs::Save();
    }
    if (!Engine::PlayerPrefs::HasKey(WalletPrefKeys::InviteCodeUser))
        StartRoutine(Fetch());
}

Engine::Routine GenerateInviteCode::Fetch() {
    auto url = urlGenerateInviteCode.GetURLFormat(Data::ZarleData::ProvisionalDeviceID());
    if (!url)
        co_return;
    // reply lives in this coroutine's frame, which outlasts the awaited request, so the callback
    // may hold it by reference; it stays empty if the request fails.
    std::optional<ResultGenerateInviteCode> reply;
    Engine::Routine request = NetworkRequestCoroutines::ClassRequestURL<ResultGenerateInviteCode>(
        *url, [&reply](std::optional<ResultGenerateInviteCode> r) { reply = std::move(r); });
    co_await request;
    if (!reply || !reply->success) {
        Engine::Log::Warning("The invite code could not be fetched; it is asked for again next time");
        co_return;
    }
    // An empty code is no code: storing it would stop every later request for one.
    if (reply->code.empty()) {
        Engine::Log::Warning("The server answered an empty invite code; it is asked for again next time");
        co_return;
    }
    Data::ZarleData::SetInviteCodeUser(reply->code);
    Engine::PlayerPrefs::Save();
}

} // namespace Tovaro::Referral
