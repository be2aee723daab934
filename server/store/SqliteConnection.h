// A SQLite connection in WAL mode with full sync, a busy time-out and cached prepared statements.
#pragma once

#include "server/store/SqlConnection.h"

#include <map>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Server {

class SqliteConnection : public SqlConnection {
public:
    explicit SqliteConnection(const std::string& path, int busyTimeoutMs = 5000);
    ~SqliteConnection() override;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }
    SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void BeginWrite() override;

    // A consistent copy of the whole database into a new file, taken with SQLite's online backup while
    // others keep writing; written beside the target and renamed, so a cut leaves no half copy.
    void BackupTo(const std::string& file);

private:
    sqlite3_stmt* Prepare(const std::string& sql);
    void Close();
    [[noreturn]] void Fail(const std::string& what, int code);

    sqlite3* db = nullptr;
    std::map<std::string, sqlite3_stmt*> statements;
};

} // namespace Server
