// Entry of `tovaro ctl`: builds the command line from every registered group and runs it.
#include "tools/ctl/CommandRegistry.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <iostream>

namespace Ctl {
std::vector<CommandGroup>& CommandRegistry::Groups() {
    static std::vector<CommandGroup> groups;
    return groups;
}
} // namespace Ctl

int main(int argc, char** argv) {
    CLI::App app{"Tovaro operator, support and level-design tool"};
    app.name("tovaro ctl");
    app.require_subcommand(1);
    for (auto& group : Ctl::CommandRegistry::Groups())
        group(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "tovaro ctl: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
