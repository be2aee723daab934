// Where tests find the source tree (data/) and the build tree (binaries), set by CTest.
#pragma once

#include <filesystem>

namespace TestSupport {

// The repository root; data files are read from RepoRoot() / "data".
std::filesystem::path RepoRoot();

// The build folder these tests were built in, where tovaro-server and tovaro-ctl are (TOVARO_BUILD
// overrides).
std::filesystem::path BuildRoot();

// A fresh, empty folder under the system temp folder, unique to this process and call.
std::filesystem::path FreshTempDir(const char* tag);

} // namespace TestSupport
