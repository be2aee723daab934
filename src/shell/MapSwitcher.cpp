#include "src/shell/MapSwitcher.h"

#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

namespace Tovaro::Shell {

Engine::Result<MapSwitcher> MapSwitcher::Load() {
    using R = Engine::Result<MapSwitcher>;
    auto json = Engine::Resources::LoadJson(resourcePath);
    if (!json)
        return R::Fail(json.ErrorText());
    const nlohmann::json& root = *json;
    if (!root.is_object() || !root.contains("mapScene") || !root["mapScene"].is_string() ||
        root["mapScene"].get<std::string>().empty())
        return R::Fail(std::string(resourcePath) + ": \"mapScene\" must be the name of a scene");
    MapSwitcher switcher;
    switcher.mapScene = root["mapScene"].get<std::string>();
    return switcher;
}

} // namespace Tovaro::Shell
