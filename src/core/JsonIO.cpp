#include "src/core/JsonIO.h"

#include "engine/log/Log.h"
#include "src/core/ApplicationPaths.h"
#include "src/core/AtomicFile.h"

#include <system_error>

namespace Tovaro {

Engine::Result<void> JsonIO::WriteToFile(const std::filesystem::path& directory, const std::string& fileName,
                                         std::string_view json) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error)
        return Engine::Result<void>::Fail(directory.string() +
                                          ": cannot create the folder: " + error.message());
    return AtomicFile::Write(directory / fileName,
                             std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

void JsonIO::Delete(const std::filesystem::path& filePath) {
    std::error_code error;
    if (std::filesystem::is_regular_file(filePath, error) && std::filesystem::remove(filePath, error))
        return;
    Engine::Log::Error("File is not found!!");
}

std::filesystem::path JsonIO::GetFilePath(const std::string& fileName) {
    return ApplicationPaths::persistentDataPath() / fileName;
}

bool JsonIO::FileExists(const std::filesystem::path& filePath) {
    std::error_code error;
    return std::filesystem::is_regular_file(filePath, error);
}

} // namespace Tovaro
