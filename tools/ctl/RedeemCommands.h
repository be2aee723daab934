// `tovaro ctl server redemptions|money ...`: the redemption queue and its status changes, and the devices'
// money accounts, on the server's database.
#pragma once

namespace CLI {
class App;
}

namespace Ctl {

void AddServerRedeemCommands(CLI::App& server);

} // namespace Ctl
