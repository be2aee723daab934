// The operator tool's server commands on one database, as the ctl tests run them.
#pragma once

#include "tests/support/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace TestSupport {

// `ctl server ARGS --db DB`, its error output with the rest.
RunResult ServerCtl(const std::string& db, std::vector<std::string> args);

// The same with --json: the parsed reply, or null when the command failed (a test failure) or printed no
// JSON.
nlohmann::json ServerCtlJson(const std::string& db, std::vector<std::string> args);

} // namespace TestSupport
