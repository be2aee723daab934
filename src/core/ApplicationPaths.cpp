/*
 * Resolves the data folder from one process-wide override, empty by default, with a mutex around
 * each access.
 */
#include "src/core/ApplicationPaths.h"

#include "common/DataHome.h"

#include <mutex>

namespace Tovaro {

namespace {
std::mutex mutex;
// Built on first use; callers must hold the mutex.
std::filesystem::path& Override() {
    static std::filesystem::path path;
    return path;
}
} // namespace

std::filesystem::path ApplicationPaths::persistentDataPath() {
    std::lock_guard lock(mutex);
    return Override().empty() ? Common::DataHome() : Override();
}

void ApplicationPaths::SetPersistentDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(mutex);
    Override() = path;
}

} // namespace Tovaro
