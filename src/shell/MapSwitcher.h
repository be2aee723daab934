// The settings asset "Scriptable/MapSwitcher": names the scene that holds the map of levels, the scene the
// start screen's Play opens.
#pragma once

#include "engine/core/Result.h"

#include <string>

namespace Tovaro::Shell {

struct MapSwitcher {
    static constexpr const char* resourcePath = "Scriptable/MapSwitcher";

    std::string mapScene;

    const std::string& GetMapSceneName() const { return mapScene; }

    // The asset's error names the asset and the field: a missing asset, bad JSON, no "mapScene" text.
    static Engine::Result<MapSwitcher> Load();
};

} // namespace Tovaro::Shell
