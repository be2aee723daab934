// Resources loaded by name from the data folder: "URL Data" is data/URL Data.json, "Levels/Level_12" is
// data/Levels/Level_12.json.
#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Resources {
public:
    // The data root. Until set: the environment variable TOVARO_DATA, else the first "data" folder found
    // walking up from the executable's folder, then from the working folder. An empty path goes back to
    // that search.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // The file behind a name: name.json, name.txt, then the bare name. Names are relative, use '/', and
    // may not leave the root ("..", absolute paths, backslashes and NUL are refused).
    static Result<std::filesystem::path> Find(std::string_view name);
    static bool Exists(std::string_view name);
    static Result<std::string> LoadText(std::string_view name);
    static Result<nlohmann::json> LoadJson(std::string_view name);
    // Names of the .json and .txt files directly in a folder of the root ("Languages"), without extension,
    // sorted, so every load has the same order.
    static Result<std::vector<std::string>> List(std::string_view folder);
};

} // namespace Engine
