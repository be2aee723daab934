/*
 * Exchanges the local balance and level with the server in two routines. The push sends the local
 * values in one URL and records in UserStatus whether a reply came. The synchronisation flushes
 * waiting gains, opens a session, then either pushes or pulls depending on that status, and
 * finally applies transfer debits and challenge credits. The status is the shared state that
 * decides the direction, and pushes started elsewhere can change it whenever the sequence is
 * suspended.
 */
#include "src/sync/UserDataNet.h"

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "src/net/BuiltInEndpoints.h"
#include "src/net/NetworkRequestCoroutines.h"
#include "src/sync/ResultVerify.h"
#include "src/sync/ResultVerifyChallenge.h"
#include "src/sync/ResultVerifyUserPoints.h"
#include "src/sync/SyncPrefKeys.h"
#include "src/wallet/DataStatus.h"
#include "src/wallet/GameTools.h"
#include "src/wallet/PointsOutboxSender.h"
#include "src/wallet/UserStatus.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Networking {

UserDataNet* UserDataNet::instance = nullptr;
std::function<bool(int)> UserDataNet::isLevelLocked;

namespace {

constexpr const char* kUnexpectedError = "Ocorreu um erro insperado";

using Data::DataStatus;

// Read anew at every step: a push that ends meanwhile may have changed it.
bool PointsStatusIs(DataStatus status) {
    return Data::UserStatus::synchronizationZarlePoints.currentDataStatus() == status;
}

// Fire-and-forget acknowledgement on the static runner; its reply is not read.
void SendAcknowledgement(const LocalizeURL::URLId& id) {
    auto url = id.GetURLFormat(Data::ZarleData::ProvisionalDeviceID());
    if (url)
        NetworkRequestCoroutines::StartOnStaticRunner(
            NetworkRequestCoroutines::ClassRequestURL(*url, std::function<void(bool)>{}));
}

} // namespace

const LocalizeURL::URLId& UserDataNet::urlDataZarleApi() {
    return LocalizeURL::DataZarleApiURLId();
}

void UserDataNet::Awake() {
    // Only the copy that wins the singleton start publishes itself; a duplicate must leave the
    // pointer alone.
    if (StartSingleton(this))
        instance = this;
}

void UserDataNet::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the surviving instance.
    if (instance == this)
        instance = nullptr;
}

Engine::RoutineHandle UserDataNet::PushUserValuesToSync() {
    return NetworkRequestCoroutines::StartOnStaticRunner(PushUserValuesRoutine());
}

Engine::Routine UserDataNet::PushUserValuesRoutine() {
    std::string device = Data::ZarleData::ProvisionalDeviceID();
    // Stored once: a later run finds the key and leaves the first id in place.
    if (!Engine::PlayerPrefs::HasKey(SyncPrefKeys::provisionaldeviceid)) {
        Engine::PlayerPrefs::SetString(SyncPrefKeys::provisionaldeviceid, device);
        Engine::PlayerPrefs::Save();
    }
    // A last level the map still shows as locked is reported as the one before it: 12 goes out as
    // 11 while 12 is locked, and as 12 once it is open.
    int level = Data::ZarleData::LastLevelPlayed();
    if (isLevelLocked && isLevelLocked(level))
        level -= 1;
    auto url =
        urlDataZarleApi().GetURLFormat(device, level, Data::ZarleData::ZarlePoints(),
                                       Data::ZarleData::InviteCodeUser(), Data::ZarleData::LatestDayReward());
    // Without a URL nothing was attempted, so both statuses keep their earlier values.
    if (!url)
        co_return;
    // Becomes true for any reply that could be read, even one with success false; only a missing
    // reply counts as a failed push. The callback writes into this routine's frame, which stays
    // alive because the request is awaited below.
    bool replied = false;
    auto awaited = NetworkRequestCoroutines::ClassRequestURL<UserStatusVerification>(
        *url, [&replied](std::optional<UserStatusVerification> reply) { replied = reply.has_value(); });
    co_await awaited;
    DataStatus status = replied ? DataStatus::IsUpdated : DataStatus::FailedLastUpdated;
    // Points and level travel in the same request, so they succeed or fail together.
    Data::UserStatus::synchronizationZarlePoints.SetCurrentDataStatus(status);
    Data::UserStatus::synchronizationCurrentLevel.SetCurrentDataStatus(status);
}

Engine::RoutineHandle UserDataNet::StartUserDataSync() {
    if (!instance) {
        Engine::Log::Error("UserDataNet: no instance in the scene, the user synchronization cannot run");
        return {};
    }
    return instance->StartRoutine(instance->UserDataSyncRoutine());
}

Engine::Routine UserDataNet::UserDataSyncRoutine() {
    if (showLog)
        Engine::Log::Info("Start of user synchronization...");
    // Gains still waiting go first, so the balance pulled below already holds them.
    if (auto round = Networking::PointsOutboxSender::SendNow(); round.IsRunning())
        while (round.IsRunning())
            co_await Engine::NextFrame{};
    std::string device = Data::ZarleData::ProvisionalDeviceID();

    // The reply is ignored, but the call is awaited so that it ends before the balance requests
    // begin.
    if (auto url = urlStoreSession.GetURLFormat(device)) {
        auto awaited = NetworkRequestCoroutines::ClassRequestURL(*url, std::function<void(bool)>{});
        co_await awaited;
    }

    // After a failed push the local balance may hold changes the server lacks. Pulling now would
    // replace it with the older server value, so the local values go up first and the pull is
    // skipped.
    if (PointsStatusIs(DataStatus::FailedLastUpdated)) {
        auto awaited = PushUserValuesRoutine();
        co_await awaited;
    } else {
        if (auto url = urlVerifyUserPoints.GetURLFormat(device)) {
            std::optional<ResultVerifyUserPoints> pulled;
            auto awaited = NetworkRequestCoroutines::ClassRequestURL<ResultVerifyUserPoints>(
                *url, [&pulled](std::optional<ResultVerifyUserPoints> reply) { pulled = std::move(reply); });
            co_await awaited;
            // No reply is logged as an error; a reply with success false passes silently and
            // leaves balance, level and status as they were.
            if (!pulled) {
                Engine::Log::Error(kUnexpectedError);
            } else if (pulled->success) {
                // The pulled balance replaces the local one outright, unlike the two adjustments
                // further down, which add or subtract.
                Data::ZarleData::SetZarlePoints(pulled->points);
                GameTools::CheckLevel(pulled->last_level);
                Data::UserStatus::synchronizationZarlePoints.SetCurrentDataStatus(DataStatus::IsUpdated);
            }
        }
        // A successful pull has just set IsUpdated, so this branch is for a pull that brought
        // nothing usable while another push failed during the wait. The push gets one more try
        // before the check below gives up.
        if (PointsStatusIs(DataStatus::FailedLastUpdated)) {
            auto awaited = PushUserValuesRoutine();
            co_await awaited;
        }
    }

    // A balance the server has not received yet must not be overwritten by transfers computed on its old one.
    if (PointsStatusIs(DataStatus::FailedLastUpdated)) {
        if (showLog)
            Engine::Log::Info("End of user synchronization!");
        co_return;
    }

    if (auto url = urlVerifyZarlePoint.GetURLFormat(device)) {
        std::optional<ResultVerify> debit;
        auto awaited = NetworkRequestCoroutines::ClassRequestURL<ResultVerify>(
            *url, [&debit](std::optional<ResultVerify> reply) { debit = std::move(reply); });
        co_await awaited;
        if (!debit) {
            Engine::Log::Error(kUnexpectedError);
        } else if (debit->success && debit->transferred) {
            // The balance is read after the reply, not before the request, so points gained during
            // the wait survive: with 500 at the request, 20 gained meanwhile and a debit of 50,
            // the result is 470.
            Data::ZarleData::SetZarlePoints(Data::ZarleData::ZarlePoints() - debit->data);
            // Sent only once the debit is in the local balance, and not awaited, so the sequence
            // moves straight on.
            SendAcknowledgement(urlDebitedPoints);
        }
    }

    // Runs whatever became of the transfer check; an error there does not hold back the credits.
    if (auto url = UrlVerifyChallengesPoints.GetURLFormat(device)) {
        std::optional<ResultVerifyChallenge> credit;
        auto awaited = NetworkRequestCoroutines::ClassRequestURL<ResultVerifyChallenge>(
            *url, [&credit](std::optional<ResultVerifyChallenge> reply) { credit = std::move(reply); });
        co_await awaited;
        if (!credit) {
            Engine::Log::Error(kUnexpectedError);
        } else if (credit->success) {
            // Added to the balance as the debit step left it: 470 with a credit of 30 becomes 500.
            Data::ZarleData::SetZarlePoints(Data::ZarleData::ZarlePoints() + credit->points);
            SendAcknowledgement(urlCreditedPoints);
        }
    }

    if (showLog)
        Engine::Log::Info("End of user synchronization!");
}

} // namespace Tovaro::Networking
