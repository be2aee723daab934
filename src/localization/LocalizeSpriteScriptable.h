// The event-themed sprite table "Localize Sprite/LocalizeSprite": one picture list per seasonal event, chosen
// by the "CurrentEvent" preference instead of the language.
#pragma once

#include "engine/core/Result.h"
#include "src/localization/LocalizationPrefKeys.h"
#include "src/localization/TypeEvent.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Tovaro::Localization {

struct SpritesList {
    // Picture names under data/ ("Localize Sprite/Halloween/Pumpkin.png").
    std::vector<std::string> sprites;
};

class LocalizeSpriteScriptable {
public:
    static constexpr const char* resourceName = "Localize Sprite/LocalizeSprite";
    static constexpr const char* currentEventKey = LocalizationPrefKeys::CurrentEvent;

    std::map<TypeEvent, SpritesList> spriteDicionary;

    // Loaded on first use; a missing or malformed table is logged and stays empty.
    static LocalizeSpriteScriptable& Instance();
    static void Reload();

    // The enumeration preference "CurrentEvent", Classic when absent.
    static TypeEvent currentEvent();
    static void SetCurrentEvent(TypeEvent value);

    // The id-th picture of the current event's list; fails for an id outside it.
    static Engine::Result<std::shared_ptr<Engine::Sprite>> GetSprite(int id);
};

// A picture by its name under data/, loaded once.
std::shared_ptr<Engine::Sprite> LoadSprite(const std::string& name);

} // namespace Tovaro::Localization
