// Collects the command groups of `tovaro ctl`; each group file registers itself at start-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace Ctl {

// Adds one group's subcommands (for example "level" or "server") to the root command line.
using CommandGroup = std::function<void(CLI::App& root)>;

class CommandRegistry {
public:
    static std::vector<CommandGroup>& Groups();
};

// A static instance of this in a group's file registers that group before main runs.
struct RegisterCommandGroup {
    explicit RegisterCommandGroup(CommandGroup group) {
        CommandRegistry::Groups().push_back(std::move(group));
    }
};

} // namespace Ctl
