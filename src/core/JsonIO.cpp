/*
 * Writes, deletes and locates files for the JSON helpers. A write first makes sure the folder
 * exists, then hands the whole text to the atomic writer and returns its result. Filesystem checks
 * use the error_code overloads, so a failed one shows up as a result or a log line, not an
 * exception.
 */
#include "src/core/JsonIO.h"

#include "engine/log/Log.h"
#include "engine/os/AtomicFile.h"
#include "src/core/ApplicationPaths.h"

#include <system_error>

namespace Tovaro {

Engine::Result<void> JsonIO::WriteToFile(const std::filesystem::path& directory, const std::string& fileName,
                                         std::string_view json) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    if (error)
        return Engine::Result<void>::Fail(directory.string() +
                                          ": cannot create the folder: " + error.message());
    return Engine::AtomicFile::Write(directory / fileName, json);
}

void JsonIO::Delete(const std::filesystem::path& filePath) {
    std::error_code error;
    // The file test comes first because remove would also delete an empty folder. A removal that
    // fails falls through to the same log line.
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
