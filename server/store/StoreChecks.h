// Checks of the database itself: SQLite's page checks and a real write, so a damaged or read-only ledger is
// refused at start instead of acknowledging credits it cannot keep.
#pragma once

#include "server/store/SqlConnection.h"

#include <string>
#include <vector>

namespace Server::StoreChecks {

// SQLite's quick_check (quick) or integrity_check: empty when the file is sound, else the problems it names.
// PostgreSQL checks its own pages; there it returns nothing.
std::vector<std::string> PageProblems(SqlConnection& conn, bool quick);

// Commits one small write, throwing SqlError when the database cannot be written.
void ProbeWrite(SqlConnection& conn);

// What the server runs before it serves, each throwing SqlError with one line naming the database and the way
// out: the pages before the schema is touched (migrating a damaged file could spread the damage), the write
// after.
void RefuseDamaged(SqlConnection& conn, const std::string& where);
void RefuseReadOnly(SqlConnection& conn, const std::string& where);
std::string DamagedLine(const std::string& where, const std::string& problem);
std::string ReadOnlyLine(const std::string& where, const std::string& problem);

} // namespace Server::StoreChecks
