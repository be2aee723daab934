/*
 * Decides on each Map event whether to offer the rate-us panel. OnMMEvent starts a CheckRateUs
 * routine, which waits for remote configuration, then tests the stored answer, the last refusal or
 * the level reached, and whether a panel is already up. Only then does it call rateUsModal,
 * keeping the result in shown for later checks.
 */
#include "src/rating/RateUsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/WallClock.h"
#include "src/core/EventRegister.h"
#include "src/core/PrefsExtensions.h"
#include "src/rating/RateUsDate.h"
#include "src/rating/RateUsModal.h"
#include "src/rating/RatingPrefKeys.h"
#include "src/remote/FirebaseRemoteConfigManager.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro::Rating {

using Remote::FirebaseRemoteConfigManager;

void RateUsManager::Awake() {
    Tools::EventRegister::MMEventStartListening<Tools::GameEvent>(this);
}

void RateUsManager::OnDestroy() {
    Tools::EventRegister::MMEventStopListening<Tools::GameEvent>(this);
}

void RateUsManager::OnMMEvent(Tools::GameEvent gameEvent) {
    if (gameEvent.gameEventType == Tools::GameEventType::Map)
        StartRoutine(CheckRateUs());
}

Engine::Routine RateUsManager::CheckRateUs() {
    co_await Engine::WaitUntil([] { return FirebaseRemoteConfigManager::isInitialized; });
    bool rated = false;
    try {
        rated = PrefsExtensions::GetBool(RatingPrefKeys::RateUsAnswer, false);
    } catch (const PrefsFormatError& e) {
        Engine::Log::Warning(std::string(e.what()) + "; it counts as not rated");
    }
    if (rated)
        co_return;
    // A stored refusal replaces the level test: 2 days after it the routine stops, at 3 it goes on
    // whatever the level. Without one, the last level played must be at least LevelRateUS.
    if (auto declined = RateUsDate::Read()) {
        if ((Engine::WallClock::Now() - *declined).Days() < kDaysBetweenOffers)
            co_return;
    } else if (Data::ZarleData::LastLevelPlayed() <
               FirebaseRemoteConfigManager::GetValueLong("LevelRateUS")) {
        co_return;
    }
    // Tested after the wait, because several checks may have been waiting together and the first
    // to build a panel must stop the others.
    if (shown.Get() || !rateUsModal || !content)
        co_return;
    Engine::SceneObject* panel = rateUsModal(content);
    if (!panel) {
        Engine::Log::Error("RateUsManager: the rate-us panel could not be built");
        co_return;
    }
    shown = panel->GetComponent<RateUsModal>();
}

} // namespace Tovaro::Rating
