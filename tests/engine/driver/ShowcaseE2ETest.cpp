#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestPaths.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Runs the game binary without a display; arguments are fixed by the test, so quoting them is enough.
Outcome RunGame(const std::string& args) {
    const auto game = TestSupport::BuildRoot() / "app" / "tovaro-game";
    Outcome o;
    if (!std::filesystem::exists(game)) {
        o.output = "tovaro-game is not built in " + TestSupport::BuildRoot().string();
        return o;
    }
    const std::string command = "env -u DISPLAY TOVARO_ROOT='" + TestSupport::RepoRoot().string() + "' '" +
                                game.string() + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return o;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        o.output += buffer.data();
    const int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

// Once the game scene is the first scene, the showcase is asked for by name.
std::string ShowcaseFlag() {
    const Outcome help = RunGame("--help");
    return help.output.find("--showcase") != std::string::npos ? "--showcase " : "";
}

} // namespace

TEST(ShowcaseE2ETest, TheShowcaseScriptPassesAndWritesItsScreenshots) {
    const auto out = TestSupport::FreshTempDir("showcase");
    const auto script = TestSupport::RepoRoot() / "data" / "scripts" / "ui-showcase.script";
    // No --headless: without a display the game must say so and run headless by itself.
    const Outcome o =
        RunGame(ShowcaseFlag() + "--script '" + script.string() + "' --out '" + out.string() + "'");
    ASSERT_EQ(o.exitCode, 0) << o.output;
    int pngs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        if (entry.path().extension() == ".png" && std::filesystem::file_size(entry.path()) > 1000)
            ++pngs;
    EXPECT_EQ(pngs, 8) << o.output;
    EXPECT_NE(o.output.find("no display found"), std::string::npos) << "a run without a display says so";
}

TEST(ShowcaseE2ETest, AFailingScriptExitsWithItsLineAndReason) {
    const auto dir = TestSupport::FreshTempDir("badscript");
    const auto script = dir / "bad.script";
    std::ofstream(script) << "wait 2 frames\nclick Canvas/Nope\n";
    Outcome o = RunGame(ShowcaseFlag() + "--headless --script '" + script.string() + "' --out '" +
                        dir.string() + "'");
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find("Script failed: line 2: no object at path 'Canvas/Nope'"), std::string::npos)
        << o.output;

    std::ofstream(script) << "clik Canvas/Header\n";
    o = RunGame("--headless --script '" + script.string() + "'");
    EXPECT_EQ(o.exitCode, 1) << o.output;
    EXPECT_NE(o.output.find("line 1: unknown command 'clik'"), std::string::npos) << o.output;
}
