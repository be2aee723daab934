// Where tests find the source tree (data/) and the build tree (binaries), set by CTest.
#pragma once

#include <filesystem>

namespace TestSupport {

// The repository root; data files are read from RepoRoot() / "data".
std::filesystem::path RepoRoot();

// The build folder these tests were built in (TOVARO_BUILD overrides).
std::filesystem::path BuildRoot();

// A program of the build by its path below the build folder ("server/tovaro-server"): under BuildRoot()
// when it is there, else under the build folder this test program sits in, so a test run by hand finds it.
std::filesystem::path BuiltProgram(const std::filesystem::path& relative);

inline std::filesystem::path ServerProgram() {
    return BuiltProgram("server/tovaro-server");
}
inline std::filesystem::path CtlProgram() {
    return BuiltProgram("tools/tovaro-ctl");
}
inline std::filesystem::path GameProgram() {
    return BuiltProgram("app/tovaro-game");
}

// A fresh, empty folder under the system temp folder, unique to this process and call.
std::filesystem::path FreshTempDir(const char* tag);

} // namespace TestSupport
