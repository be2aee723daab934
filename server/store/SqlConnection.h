// One connection to the database, hiding whether it is SQLite or PostgreSQL behind the few calls the store
// needs.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Server {

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;

// One row of a result; columns as text, NULL as nullopt.
struct SqlRow {
    std::vector<std::optional<std::string>> columns;
    // The column as a whole number; NULL, a missing column or any other text throws SqlError, since a
    // stand-in value would book or report an amount nobody stored.
    int64_t Int(size_t i) const;
    // The same, with NULL as nullopt.
    std::optional<int64_t> OptionalInt(size_t i) const;
    // The column's text; NULL reads as empty text.
    std::string Text(size_t i) const;
    bool IsNull(size_t i) const { return i >= columns.size() || !columns[i]; }
};

using SqlRows = std::vector<SqlRow>;

// Raised on any database failure; `retryable` marks conflicts (busy, deadlock, serialisation) worth
// replaying.
// Caught inside the server: handlers and GroupCommitter answer 503, HttpServer 500, each main prints it.
class SqlError : public std::runtime_error {
public:
    SqlError(const std::string& what, bool retryable) : std::runtime_error(what), retryable(retryable) {}
    bool retryable;
};

enum class SqlDialect { Sqlite, Postgres };

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    virtual SqlDialect Dialect() const = 0;
    // Statements use $1, $2... for parameters in both dialects.
    virtual SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
    void Exec(const std::string& sql, const std::vector<SqlValue>& params = {}) { Query(sql, params); }
    // Opens a write transaction that takes the database's write lock at once (SQLite IMMEDIATE).
    virtual void BeginWrite() = 0;
    void Commit() { Exec("COMMIT"); }
    void Rollback() noexcept;
    // Row lock clause for reads inside a write transaction; SQLite's IMMEDIATE lock already covers it.
    std::string ForUpdate() const { return Dialect() == SqlDialect::Postgres ? " FOR UPDATE" : ""; }
};

} // namespace Server
