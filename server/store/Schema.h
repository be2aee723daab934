// Creates and upgrades the database schema, one numbered migration at a time, recorded in a version table.
#pragma once

#include "server/store/SqlConnection.h"

namespace Server {

class Schema {
public:
    static int LatestVersion();
    // Applies every missing migration in one transaction; safe when several servers start at once.
    static void Migrate(SqlConnection& conn);
    static int CurrentVersion(SqlConnection& conn);
};

} // namespace Server
