#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Runs the game binary without a display, standard error in the same text as standard output.
TestSupport::RunResult RunGame(const Arguments& args) {
    return TestSupport::Run(TestSupport::GameProgram(), args,
                            {.setEnv = {"TOVARO_ROOT=" + TestSupport::RepoRoot().string()},
                             .unsetEnv = {"DISPLAY"},
                             .stderrToStdout = true});
}

// Once the game scene is the first scene, the showcase is asked for by name.
Arguments ShowcaseFlag() {
    const auto help = RunGame({"--help"});
    return help.out.find("--showcase") != std::string::npos ? Arguments{"--showcase"} : Arguments{};
}

Arguments Joined(Arguments first, const Arguments& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace

TEST(ShowcaseE2ETest, TheShowcaseScriptPassesAndWritesItsScreenshots) {
    const auto out = TestSupport::FreshTempDir("showcase");
    const auto script = TestSupport::RepoRoot() / "data" / "scripts" / "ui-showcase.script";
    // No --headless: without a display the game must say so and run headless by itself.
    const auto o = RunGame(Joined(ShowcaseFlag(), {"--script", script.string(), "--out", out.string()}));
    ASSERT_EQ(o.code, 0) << o.out << o.err;
    int pngs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.path().extension() == ".png" && std::filesystem::file_size(entry.path()) > 1000)
            ++pngs;
    EXPECT_EQ(pngs, 8) << o.out;
    EXPECT_NE(o.out.find("no display found"), std::string::npos) << "a run without a display says so";
}

TEST(ShowcaseE2ETest, AFailingScriptExitsWithItsLineAndReason) {
    const auto dir = TestSupport::FreshTempDir("badscript");
    const auto script = dir / "bad.script";
    std::ofstream(script) << "wait 2 frames\nclick Canvas/Nope\n";
    auto o =
        RunGame(Joined(ShowcaseFlag(), {"--headless", "--script", script.string(), "--out", dir.string()}));
    EXPECT_EQ(o.code, 1) << o.out << o.err;
    EXPECT_NE(o.out.find("Script failed: line 2: no object at path 'Canvas/Nope'"), std::string::npos)
        << o.out;

    std::ofstream(script) << "clik Canvas/Header\n";
    o = RunGame({"--headless", "--script", script.string()});
    EXPECT_EQ(o.code, 1) << o.out << o.err;
    EXPECT_NE(o.out.find("line 1: unknown command 'clik'"), std::string::npos) << o.out;
}
