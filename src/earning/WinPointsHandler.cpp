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
    std::string type;
    if (openLevel > lastLevel) {
        AnimationEventManager::isGainPoints = true;
        Data::ZarleData::SetLastLevelPlayed(openLevel);
        Engine::PlayerPrefs::Save();
        type = "level_" + std::to_string(openLevel);
    } else if (NoMoreLevels::isWaitMode() && NoMoreLevels::forceGainPoints) {
        AnimationEventManager::isGainPoints = true;
        type = "level_" + HashUtilitys::GenerateHash();
    } else {
        return {};
    }
    return Networking::ZarleApi::SetPointsGainType(type, pointsPerWin);
}

void WinPointsHandler::OnMapState() {
    AnimationEventManager::isGainPoints = false;
}

} // namespace Tovaro
