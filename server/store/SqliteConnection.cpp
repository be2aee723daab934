/*
 * Runs the shared statements on SQLite: Query gets a cached prepared statement from Prepare, binds
 * the parameters, steps through the rows and copies the columns out as text. Failures leave
 * through Fail, where Retryable decides whether a caller such as Store::Write may replay its job.
 * The handle is opened without SQLite's own mutex and the statement cache has no lock, so one
 * thread at a time may use a connection.
 */
#include "server/store/SqliteConnection.h"

#include <sqlite3.h>

#include <filesystem>

namespace Server {

namespace {
// SQLite numbers parameters as ?N; the shared statements are written with PostgreSQL's $N.
std::string ToSqliteParams(const std::string& sql) {
    std::string out;
    out.reserve(sql.size());
    for (size_t i = 0; i < sql.size(); ++i) {
        // Only a '$' followed by a digit changes: "$1" becomes "?1", a lone '$' stays. Quotes are
        // not looked at, so text such as "$5" belongs in a parameter, not in a literal.
        if (sql[i] == '$' && i + 1 < sql.size() && sql[i + 1] >= '0' && sql[i + 1] <= '9')
            out.push_back('?');
        else
            out.push_back(sql[i]);
    }
    return out;
}

bool Retryable(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff gives 5, SQLITE_BUSY.
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}
} // namespace

SqliteConnection::SqliteConnection(const std::string& path, int busyTimeoutMs) {
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // it is null only when memory ran out.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw SqlError("cannot open database '" + path + "': " + message, false);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    try {
        Query("PRAGMA journal_mode=WAL");
        // The ledger is money: an acknowledged commit must survive a power cut, not only a crash.
        Exec("PRAGMA synchronous=FULL");
        // SQLite keeps this setting per connection, not in the file, so it is set at each open.
        Exec("PRAGMA foreign_keys=ON");
    } catch (...) {
        // A file that is not a database fails here; the destructor will not run for a half-built object.
        Close();
        throw;
    }
}

void SqliteConnection::Close() {
    // Statements go first: sqlite3_close refuses to close a handle that still has unfinalized
    // statements.
    for (auto& [sql, statement] : statements)
        sqlite3_finalize(statement);
    statements.clear();
    sqlite3_close(db);
    db = nullptr;
}

SqliteConnection::~SqliteConnection() {
    Close();
}

void SqliteConnection::Fail(const std::string& what, int code) {
    throw SqlError(what + ": " + sqlite3_errmsg(db), Retryable(code));
}

sqlite3_stmt* SqliteConnection::Prepare(const std::string& sql) {
    auto it = statements.find(sql);
    if (it != statements.end())
        return it->second;
    sqlite3_stmt* statement = nullptr;
    std::string converted = ToSqliteParams(sql);
    int rc = sqlite3_prepare_v2(db, converted.c_str(), -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        Fail("cannot prepare statement", rc);
    // The key is the caller's text before conversion, so a hit skips both the conversion and the
    // prepare. Entries stay until Close, so varying values belong in params; written into the
    // text, they would add a statement each time.
    statements.emplace(sql, statement);
    return statement;
}

SqlRows SqliteConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    sqlite3_stmt* statement = Prepare(sql);
    sqlite3_reset(statement);
    // sqlite3_reset keeps the old bindings. Without this call a parameter the caller leaves out
    // would carry the value of the previous run instead of NULL.
    sqlite3_clear_bindings(statement);
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite counts parameters from 1, so params[0] binds to $1.
        int index = static_cast<int>(i + 1);
        int rc = SQLITE_OK;
        if (std::holds_alternative<int64_t>(params[i]))
            rc = sqlite3_bind_int64(statement, index, std::get<int64_t>(params[i]));
        else if (std::holds_alternative<std::string>(params[i])) {
            const auto& text = std::get<std::string>(params[i]);
            rc = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        } else
            rc = sqlite3_bind_null(statement, index);
        if (rc != SQLITE_OK)
            Fail("cannot bind parameter", rc);
    }
    SqlRows rows;
    for (;;) {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            // The reset ends the failed run so that the cached statement holds no lock. It reports
            // the step's error again, so the message Fail reads still belongs to rc.
            sqlite3_reset(statement);
            Fail("statement failed", rc);
        }
        SqlRow row;
        int count = sqlite3_column_count(statement);
        row.columns.reserve(count);
        for (int c = 0; c < count; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                row.columns.emplace_back(std::nullopt);
            } else {
                // The text is fetched before its size: sqlite3_column_text may convert a number to
                // text, and the byte count must be that of the converted value.
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                int size = sqlite3_column_bytes(statement, c);
                row.columns.emplace_back(std::string(text, static_cast<size_t>(size)));
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    return rows;
}

void SqliteConnection::BeginWrite() {
    // A plain BEGIN starts as a reader and can meet SQLITE_BUSY at its first write, after the job
    // has already read. IMMEDIATE settles the conflict here, waiting up to the busy time-out.
    Exec("BEGIN IMMEDIATE");
}

void SqliteConnection::BackupTo(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists(file, ec))
        throw SqlError("'" + file + "' exists already: name a new file for the backup", false);
    const std::string partial = file + ".partial";
    // Clears what an interrupted backup may have left; a missing file is no error.
    fs::remove(partial, ec);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(partial.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string error;
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", db, "main");
        if (!backup) {
            error = sqlite3_errmsg(copy);
        } else {
            // Small steps let the server's writers in between; a step that finds the source changed restarts.
            do {
                // Copies up to 256 pages; SQLITE_OK means that more remain, and SQLITE_DONE ends
                // the loop.
                rc = sqlite3_backup_step(backup, 256);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(20);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = sqlite3_errstr(rc);
        }
    } else {
        error = copy ? sqlite3_errmsg(copy) : "out of memory";
    }
    // The copy is closed before the rename, so the file gets its final name with no handle open on
    // it.
    sqlite3_close(copy);
    if (error.empty()) {
        fs::rename(partial, file, ec);
        if (ec)
            error = ec.message();
    }
    if (!error.empty()) {
        fs::remove(partial, ec);
        throw SqlError("backup to '" + file + "' failed: " + error, false);
    }
}

} // namespace Server
