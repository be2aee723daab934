/*
 * Builds the operator tool's command line around the caller's arguments: {"outbox", "list"}
 * becomes server outbox list --db DB.
 */
#include "tests/support/ServerCtl.h"

#include <gtest/gtest.h>

namespace TestSupport {

RunResult ServerCtl(const std::string& db, std::vector<std::string> args) {
    args.insert(args.begin(), "server");
    args.insert(args.end(), {"--db", db});
    return RunCtl(args, {.stderrToStdout = true});
}

nlohmann::json ServerCtlJson(const std::string& db, std::vector<std::string> args) {
    args.push_back("--json");
    auto result = ServerCtl(db, std::move(args));
    EXPECT_EQ(result.code, 0) << result.out;
    // Error output is mixed into this text, so a message printed beside the JSON makes the parse
    // fail and the reply null.
    auto json = nlohmann::json::parse(result.out, nullptr, false);
    return json.is_discarded() ? nlohmann::json() : json;
}

} // namespace TestSupport
