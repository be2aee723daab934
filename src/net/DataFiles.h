// Reads the JSON settings assets the network layer needs ("URL Data", "BuildSettings") from data/ by name.
#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>

namespace LocalizeURL::DataFiles {

// TOVARO_DATA, else TOVARO_ROOT/data, else ./data.
std::string DataRoot();
Engine::Result<nlohmann::json> LoadJson(const std::string& name);

} // namespace LocalizeURL::DataFiles
