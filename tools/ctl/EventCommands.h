// `tovaro ctl server tournaments|challenges|events ...`: the sponsored tournaments and their groups and
// standings, the daily challenges and their answers, and the seasonal event of each date.
#pragma once

namespace CLI {
class App;
}

namespace Ctl {

void AddServerEventCommands(CLI::App& server);

} // namespace Ctl
