// Times whole runs of the game program: each run starts a fresh process with a fresh player and a script,
// and the time is the process's whole life, start to exit. A script that ends after its first frame gives
// an upper bound of "start to first frame"; one that presses Play and waits for the map gives "start to
// a playable map", the launcher and the start screen in the way.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Options {
    std::string game;
    std::string script;
    std::string label;
    std::vector<std::string> gameArguments;
    int runs = 7;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string runs;
        if (a == "--game") {
            if (!value(o.game))
                return false;
        } else if (a == "--script") {
            if (!value(o.script))
                return false;
        } else if (a == "--label") {
            if (!value(o.label))
                return false;
        } else if (a == "--runs") {
            if (!value(runs))
                return false;
            o.runs = std::max(1, std::atoi(runs.c_str()));
        } else if (a == "--") {
            o.gameArguments.assign(argv + i + 1, argv + argc);
            break;
        } else {
            return false;
        }
    }
    return !o.game.empty() && !o.script.empty();
}

// One run in a data home of its own, so every run is a first start of a fresh device. Milliseconds from
// the spawn to the exit, or a negative value when the run failed.
double RunOnce(const Options& o, int index) {
    const fs::path home = fs::temp_directory_path() /
                          ("tovaro-startup-" + std::to_string(::getpid()) + "-" + std::to_string(index));
    fs::remove_all(home);
    fs::create_directories(home);
    const fs::path out = home / "shots";
    std::vector<std::string> args = {o.game, "--script", o.script, "--out", out.string()};
    args.insert(args.end(), o.gameArguments.begin(), o.gameArguments.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string homeVariable = "TOVARO_DATA_HOME=" + home.string();
    std::vector<std::string> environment = {homeVariable};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TOVARO_DATA_HOME=", 0) != 0)
            environment.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (home / "run.log").string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, o.game.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "could not start %s\n", o.game.c_str());
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: run %d failed; its output is in %s\n", o.label.c_str(), index, log.c_str());
        return -1;
    }
    fs::remove_all(home);
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: bench_startup --game PROGRAM --script FILE [--label NAME] [--runs N] "
                             "[-- GAME OPTIONS...]\n");
        return 2;
    }
    std::vector<double> times;
    RunOnce(o, -1); // warms the disk cache and the font cache; not counted
    for (int i = 0; i < o.runs; ++i) {
        const double ms = RunOnce(o, i);
        if (ms < 0)
            return 1;
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-34s runs %2d   min %7.1f ms   median %7.1f ms   max %7.1f ms\n", o.label.c_str(), o.runs,
                times.front(), times[times.size() / 2], times.back());
    return 0;
}
