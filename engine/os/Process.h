// This process and the programs it starts: its id, its executable file, and detached launches.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Process {
public:
    static long Id();
    // Where the running program's file is; nothing when the system does not say.
    static std::optional<std::filesystem::path> ExecutablePath();
    // Runs argv[0], looked up on the search path, with the given arguments and no shell, detached from this
    // process with its standard streams on the null device; false when it could not be started.
    static bool SpawnDetached(const std::vector<std::string>& argv);
    // From now on SIGTERM and SIGINT only mark a termination request, which the frame loop reads so that
    // the app can end in order.
    static void WatchTerminationRequests();
    static bool TerminationRequested();
};

} // namespace Engine
