/*
 * Locates the source tree, the build tree and the built programs, and makes scratch folders. The
 * environment takes precedence over the paths compiled in as TOVARO_SOURCE_DIR and
 * TOVARO_BINARY_DIR.
 */
#include "tests/support/TestPaths.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace TestSupport {

namespace {
// A variable that is set but empty counts as unset, so the fallback applies.
std::filesystem::path FromEnv(const char* name, const std::filesystem::path& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : fallback;
}
} // namespace

std::filesystem::path RepoRoot() {
    return FromEnv("TOVARO_ROOT", TOVARO_SOURCE_DIR);
}

std::filesystem::path BuildRoot() {
    return FromEnv("TOVARO_BUILD", TOVARO_BINARY_DIR);
}

std::filesystem::path BuiltProgram(const std::filesystem::path& relative) {
    auto fromRoot = BuildRoot() / relative;
    if (std::filesystem::exists(fromRoot))
        return fromRoot;
    // Test programs sit at different depths (tests/server/, tests/src/net/): walk up until the program shows.
    std::error_code error;
    // The error code keeps a failed lookup from throwing; the search is then skipped.
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // For a test at /b/tests/server/t and "server/tovaro-server", this tries /b/tests/server,
    // /b/tests and then /b, where the program is found. The root folder itself is not tried.
    if (!error)
        for (auto dir = self.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::exists(dir / relative))
                return dir / relative;
    // Nothing was found, so the caller gets the expected path, which does not exist.
    return fromRoot;
}

std::filesystem::path FreshTempDir(const char* tag) {
    // Atomic, so calls from several threads get different numbers.
    static std::atomic<int> counter{0};
    auto dir =
        std::filesystem::temp_directory_path() /
        ("tovaro-" + std::string(tag) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder of the same name may remain from an earlier run.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace TestSupport
