// `tovaro ctl server packs ...`: the level packs the server publishes, on its database.
#pragma once

namespace CLI {
class App;
}

namespace Ctl {

void AddServerPackCommands(CLI::App& server);

} // namespace Ctl
