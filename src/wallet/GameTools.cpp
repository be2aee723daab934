#include "src/wallet/GameTools.h"

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "src/wallet/ZarleData.h"

namespace Tovaro {

namespace {
ILevelMap*& MapSlot() {
    static ILevelMap* map = nullptr;
    return map;
}
} // namespace

void GameTools::SetLevelMap(ILevelMap* map) {
    MapSlot() = map;
}

ILevelMap* GameTools::LevelMap() {
    return MapSlot();
}

void GameTools::CheckLevel(int dataLevel) {
    if (Data::ZarleData::LastLevelPlayed() < dataLevel)
        SetLevel(dataLevel);
}

void GameTools::SetLevel(int level) {
    if (auto* map = MapSlot()) {
        for (int n = 1; n <= level; ++n)
            if (map->GetStars(n) == 0)
                map->CompleteLevel(n, Engine::Random::Range(1, 4));
    } else {
        Engine::Log::Warning("GameTools.SetLevel: no level map is loaded; only LastLevelPlayed is raised");
    }
    Data::ZarleData::SetLastLevelPlayed(level);
}

} // namespace Tovaro
