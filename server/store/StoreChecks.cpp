/*
 * Tests whether a database can be read and written, and words the refusal. PageProblems and
 * ProbeWrite do the testing; RefuseDamaged and RefuseReadOnly wrap them and turn a failure into
 * one line, marked not retryable so that nobody replays it.
 */
#include "server/store/StoreChecks.h"

#include "server/clock/Clock.h"
#include "server/store/Store.h"
#include "server/store/Transaction.h"

namespace Server::StoreChecks {

std::vector<std::string> PageProblems(SqlConnection& conn, bool quick) {
    std::vector<std::string> problems;
    if (conn.Dialect() != SqlDialect::Sqlite)
        return problems;
    for (const SqlRow& row : conn.Query(quick ? "PRAGMA quick_check" : "PRAGMA integrity_check")) {
        std::string line = row.Text(0);
        // SQLite reports a sound file as a single row "ok", which must not count as a problem.
        if (line != "ok")
            problems.push_back(line);
    }
    return problems;
}

void ProbeWrite(SqlConnection& conn) {
    Transaction transaction(conn);
    // The fixed id makes each later probe overwrite the same row, so the table does not grow with
    // every start. The server_start table must exist by then.
    conn.Exec("INSERT INTO server_start (id, started_at) VALUES (1, $1) "
              "ON CONFLICT (id) DO UPDATE SET started_at = excluded.started_at",
              {Clock::NowMs()});
    transaction.Commit();
}

std::string DamagedLine(const std::string& where, const std::string& problem) {
    return "the database " + where + " is damaged (" + problem +
           "): restore a backup (README, \"Backing up the ledger\"); `tovaro ctl server check` lists the "
           "damage";
}

std::string ReadOnlyLine(const std::string& where, const std::string& problem) {
    return "the database " + where + " cannot be written (" + problem +
           "): give the server a writable file in a writable folder";
}

void RefuseDamaged(SqlConnection& conn, const std::string& where) {
    std::vector<std::string> problems;
    try {
        problems = PageProblems(conn, true);
    } catch (const SqlError& e) {
        // Bad damage can make the check itself throw; its message then counts as the problem, so
        // the caller still gets the damaged line.
        problems.push_back(e.what());
    }
    if (!problems.empty())
        throw SqlError(DamagedLine(where, problems.front()), false);
}

void RefuseReadOnly(SqlConnection& conn, const std::string& where) {
    try {
        ProbeWrite(conn);
    } catch (const SqlError& e) {
        throw SqlError(ReadOnlyLine(where, e.what()), false);
    }
}

} // namespace Server::StoreChecks
