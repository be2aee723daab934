/*
 * Decides at each win whether it earns points, raises the flag the win menu reads and hands the
 * gain to the wallet's requests. The flag goes up in OnWin and comes down in OnMapState, so it
 * holds while the menu is open. The component itself only keeps the two subscriptions; the
 * handlers are static.
 */
#include "src/earning/WinPointsHandler.h"

#include "engine/prefs/PlayerPrefs.h"
#include "src/core/crypto/HashUtilitys.h"
#include "src/earning/AnimationEventManager.h"
#include "src/map/NoMoreLevels.h"
#include "src/play/LevelManager.h"
#include "src/play/PlayPrefKeys.h"
#include "src/wallet/ZarleApi.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro {

void WinPointsHandler::Awake() {
    // OnDestroy needs both tokens: a subscription left behind would handle a win a second time
    // once the component is created again.
    winToken = LevelManager::OnWin.Add([] { OnWin(); });
    mapToken = LevelManager::OnMapState.Add([] { OnMapState(); });
}

void WinPointsHandler::OnDestroy() {
    LevelManager::OnWin.Remove(winToken);
    LevelManager::OnMapState.Remove(mapToken);
}

Engine::RoutineHandle WinPointsHandler::OnWin() {
    const int openLevel = Engine::PlayerPrefs::GetInt(PlayPrefKeys::OpenLevel);
    const int lastLevel = Data::ZarleData::LastLevelPlayed();
    // With level 8 open and 7 the last played, the win earns "level_8"; replaying 8 or a lower
    // level fails this test.
    if (openLevel > lastLevel) {
        AnimationEventManager::isGainPoints = true;
        // The gain is kept before the level is marked won: a crash in between leaves a gain the server books
        // once, never a won level that earned nothing.
        const std::string type = "level_" + std::to_string(openLevel);
        const bool kept = Networking::ZarleApi::QueuePointsGain(type, pointsPerWin);
        Data::ZarleData::SetLastLevelPlayed(openLevel);
        Engine::PlayerPrefs::Save();
        // A gain that could not be queued is requested directly.
        return kept ? Networking::ZarleApi::SendQueuedGains()
                    : Networking::ZarleApi::SetPointsGainType(type, pointsPerWin);
    }
    if (NoMoreLevels::isWaitMode() && NoMoreLevels::forceGainPoints) {
        AnimationEventManager::isGainPoints = true;
        // LastLevelPlayed stays as it is, so the next forced win can earn again; a generated hash
        // stands where the level number would be.
        return Networking::ZarleApi::SetPointsGainType("level_" + HashUtilitys::GenerateHash(), pointsPerWin);
    }
    return {};
}

void WinPointsHandler::OnMapState() {
    AnimationEventManager::isGainPoints = false;
}

} // namespace Tovaro
