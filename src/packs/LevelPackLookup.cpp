/*
 * Joins the installed level pack to the board kit's level loader. Source wraps the pack lookup as
 * a function, LastLevel passes on the pack's level numbers, and LoadForPlay runs the loader and
 * logs what it found wrong with a pack level.
 */
#include "src/packs/LevelPackLookup.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "src/packs/ContentPackManager.h"

namespace Tovaro::MyAsstesBundle::LevelPackLookup {

namespace Pack = Common::ContentPack;

Kit::PackLevelSource Source() {
    return [](int level) -> std::optional<std::string> {
        // The pack is asked at each call, so a source made before an update serves the new pack
        // once the old one is unloaded.
        auto record =
            ContentPackManager::LoadAsset<LevelRecord>(Pack::kLevelsPack, Pack::LevelEntryName(level));
        if (!record)
            return std::nullopt;
        return record->json;
    };
}

int LastLevel() {
    return Kit::LoadingManager::LevelCount(Engine::Resources::Root(),
                                           ContentPackManager::LevelNumbers(Pack::kLevelsPack));
}

Kit::LevelLoad LoadForPlay(int levelNumber, bool builtInOnly) {
    // A null source leaves the loader with the built-in levels alone.
    Kit::LevelLoad load = Kit::LoadingManager::LoadForPlay(levelNumber, Engine::Resources::Root(),
                                                           builtInOnly ? nullptr : Source());
    // One warning carries all the errors, one to a line.
    if (!load.packErrors.empty()) {
        std::string text = "The level pack's level " + std::to_string(levelNumber) +
                           " fails its checks; the built-in level is played:";
        for (const auto& e : load.packErrors)
            text += "\n" + e.Text();
        Engine::Log::Warning(text);
    }
    return load;
}

} // namespace Tovaro::MyAsstesBundle::LevelPackLookup
