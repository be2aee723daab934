/*
 * Compares the reported process id and executable path with the running test program, and checks
 * that a command that cannot start is refused.
 */
#include "engine/os/Process.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(Process, IdAndExecutableAreThisProgram) {
    EXPECT_EQ(Engine::Process::Id(), static_cast<long>(::getpid()));
    const auto exe = Engine::Process::ExecutablePath();
    ASSERT_TRUE(exe.has_value());
    EXPECT_TRUE(fs::is_regular_file(*exe)) << exe->string();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(exe->filename().string().rfind("test_engine_", 0), 0u) << exe->string();
}

TEST(Process, SpawnDetachedRefusesWhatCannotStart) {
    EXPECT_FALSE(Engine::Process::SpawnDetached({}));
    EXPECT_FALSE(Engine::Process::SpawnDetached({"tovaro-no-such-program-anywhere"}));
}
