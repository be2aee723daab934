// Books the first win of every shipped level for a device on a test server, as the game does level by level:
// the server pays replay gains only to a device whose record shows them all.
#pragma once

#include "server/ledger/ShippedLevels.h"
#include "tests/server/HttpTestClient.h"
#include "tests/support/ServerProcess.h"
#include "tests/support/TestPaths.h"

#include <stdexcept>
#include <string>

namespace TestSupport {

// Returns the number of levels booked.
inline int WinEveryShippedLevel(const ServerProcess& server, const std::string& device) {
    const int levels = Server::ShippedLevels::Count(RepoRoot() / "data" / "Levels");
    for (int level = 1; level <= levels; ++level) {
        auto reply = ServerTest::Get(server.Port(), "/api/points/gain?onesignal_id=" + device +
                                                        "&type=level_" + std::to_string(level) + "&points=3");
        if (reply.status != 200)
            throw std::runtime_error("level_" + std::to_string(level) + " was not booked: " + reply.raw);
    }
    return levels;
}

} // namespace TestSupport
