/*
 * Finds the data folder from the environment and parses a named JSON file in it. Nothing is
 * cached: each load resolves the folder and reads the file again, and problems come back as a
 * failed Result.
 */
#include "src/net/DataFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace LocalizeURL::DataFiles {

std::string DataRoot() {
    // A variable that is set but empty counts as unset.
    if (const char* data = std::getenv("TOVARO_DATA"); data && *data)
        return data;
    if (const char* root = std::getenv("TOVARO_ROOT"); root && *root)
        return (std::filesystem::path(root) / "data").string();
    return "data";
}

Engine::Result<nlohmann::json> LoadJson(const std::string& name) {
    auto path = std::filesystem::path(DataRoot()) / (name + ".json");
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return Engine::Result<nlohmann::json>::Fail("cannot open " + path.string());
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions turned off, bad input, including an empty file, yields a discarded value
    // that is tested below.
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded())
        return Engine::Result<nlohmann::json>::Fail(path.string() + " is not valid JSON");
    return json;
}

} // namespace LocalizeURL::DataFiles
