// `tovaro ctl server records|reports|analytics ...`: the recording switches, the uploaded play records, the
// video-boost reports and the analytics events, on the server's database.
#pragma once

namespace CLI {
class App;
}

namespace Ctl {

void AddServerRecordCommands(CLI::App& server);
// `records audit`, under the records group.
void AddRecordAudit(CLI::App* records);

} // namespace Ctl
