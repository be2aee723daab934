// Runs a program of the build (tovaro-ctl) with fixed arguments, no shell, and returns its exit code and
// output.
#pragma once

#include "tests/support/BuildTools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Starts a program directly with posix_spawn, waits for it to end, and hands back its exit code
// with both output streams as text. RunCtl only picks the executable and passes the rest to
// RunTool. The child inherits this process's environment through environ.
extern char** environ;

namespace TestSupport {

struct ToolResult {
    // Stays -1 when the program could not be started, and is also -1 when a signal ended it.
    int code = -1;
    std::string out;
    std::string err;
};

inline ToolResult RunTool(const std::filesystem::path& exe, std::vector<std::string> args) {
    // Output goes to files in a folder of its own rather than to pipes, so a child that writes a
    // lot never blocks while this process sits in waitpid.
    auto dir = FreshTempDir("net-tool");
    auto outPath = dir / "out";
    auto errPath = dir / "err";
    // The program's own path comes first as argv[0]. This must happen before the pointers below
    // are taken, since inserting moves the strings they point into.
    args.insert(args.begin(), exe.string());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ToolResult result;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    auto slurp = [](const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

inline ToolResult RunCtl(std::vector<std::string> args) {
    return RunTool(BuildToolsRoot() / "tools" / "tovaro-ctl", std::move(args));
}

} // namespace TestSupport
