// Where the binaries under test are: BuildRoot() when it holds them, else the build folder this test
// program was built into (tests/src/net/ below it).
#pragma once

#include "tests/support/TestPaths.h"

#include <filesystem>
#include <system_error>

namespace TestSupport {

inline std::filesystem::path BuildToolsRoot() {
    auto root = BuildRoot();
    if (std::filesystem::exists(root / "server" / "tovaro-server"))
        return root;
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return self.parent_path().parent_path().parent_path().parent_path();
    return root;
}

} // namespace TestSupport
