// `tovaro ctl server referrals ...`: invite codes, referrals, the programme and the referral settings, on
// the server's database.
#pragma once

namespace CLI {
class App;
}

namespace Ctl {

void AddServerReferralCommands(CLI::App& server);

} // namespace Ctl
