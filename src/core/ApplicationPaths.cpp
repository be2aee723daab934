/*
 * Chooses the data folder: a path set by the app wins, otherwise the environment is consulted on
 * each call. One mutex guards the override, so setting and reading it may happen on different
 * threads.
 */
#include "src/core/ApplicationPaths.h"

#include <cstdlib>
#include <mutex>

namespace Tovaro {

namespace {
std::mutex mutex;
std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}

std::filesystem::path FromEnvironment() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* home = std::getenv("TOVARO_DATA_HOME"); home && *home)
        return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tovaro";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tovaro";
    return std::filesystem::temp_directory_path() / "tovaro";
}
} // namespace

std::filesystem::path ApplicationPaths::persistentDataPath() {
    std::lock_guard lock(mutex);
    return Override().empty() ? FromEnvironment() : Override();
}

void ApplicationPaths::SetPersistentDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(mutex);
    Override() = path;
}

} // namespace Tovaro
