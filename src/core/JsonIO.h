// JSON text files in the app's data folder (the language files are written and read through it).
#pragma once

#include "engine/core/Result.h"
#include "engine/record/JsonRecord.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Tovaro {

class JsonIO {
public:
    // Members matched by name ignoring letter case, extras ignored.
    template <Engine::Record T> static Engine::Result<T> FromJson(std::string_view json) {
        return Engine::FromJsonText<T>(json);
    }

    // Indented by two spaces, one member per line.
    template <Engine::Record T>
    static Engine::Result<void> Save(const std::filesystem::path& directory, const std::string& fileName,
                                     const T& data) {
        // Invalid UTF-8 in a text becomes U+FFFD rather than failing the whole save.
        return WriteToFile(
            directory, fileName,
            Engine::ToJson(data).dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    }

    // Creates missing folders; replaces any earlier file whole (UTF-8, no byte-order mark).
    static Engine::Result<void> WriteToFile(const std::filesystem::path& directory,
                                            const std::string& fileName, std::string_view json);
    // Logs "File is not found!!" at error level when there is no such file.
    static void Delete(const std::filesystem::path& filePath);
    static std::filesystem::path GetFilePath(const std::string& fileName);
    static bool FileExists(const std::filesystem::path& filePath);
};

} // namespace Tovaro
