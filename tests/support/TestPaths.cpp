#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace TestSupport {

namespace {
std::filesystem::path FromEnv(const char* name, const std::filesystem::path& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : fallback;
}
// The folders a test program made, removed when it ends with every test passed; a failure keeps them
// (screenshots, logs and databases to look at), and so does TOVARO_KEEP_TEST_DIRS.
class MadeFolders {
public:
    void Add(const std::filesystem::path& dir) {
        std::lock_guard lock(mutex);
        dirs.push_back(dir);
    }
    ~MadeFolders() {
        const auto* unit = ::testing::UnitTest::GetInstance();
        if (std::getenv("TOVARO_KEEP_TEST_DIRS") || unit->failed_test_count() > 0 || unit->Failed())
            return;
        std::error_code ignored;
        for (const auto& dir : dirs)
            std::filesystem::remove_all(dir, ignored);
    }

private:
    std::mutex mutex;
    std::vector<std::filesystem::path> dirs;
};

MadeFolders& Made() {
    static MadeFolders made;
    return made;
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
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        for (auto dir = self.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
            if (std::filesystem::exists(dir / relative))
                return dir / relative;
    return fromRoot;
}

std::filesystem::path FreshTempDir(const char* tag) {
    static std::atomic<int> counter{0};
    auto dir =
        std::filesystem::temp_directory_path() /
        ("tovaro-" + std::string(tag) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Made().Add(dir);
    return dir;
}

} // namespace TestSupport
