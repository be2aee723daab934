/*
 * Runs SQL through libpq and turns each result into rows of optional text. Query is the centre:
 * the constructor, BeginWrite and callers all reach the server through it or Exec. Statements with
 * parameters are prepared once per session and found again by their exact text in the prepared
 * map. Failures leave as SqlError, with a flag that tells the caller whether running the
 * transaction again may succeed.
 */
#include "server/store/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace Server {

namespace {
struct ResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultFree>;

// The state is null when libpq itself failed and no server error exists; that counts as not
// retryable.
bool RetryableState(const char* state) {
    if (!state)
        return false;
    std::string code = state;
    // serialization_failure, deadlock_detected, lock_not_available
    return code == "40001" || code == "40P01" || code == "55P03";
}
} // namespace

PostgresConnection::PostgresConnection(const std::string& conninfo) {
    conn = PQconnectdb(conninfo.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        // The message is copied before PQfinish, which frees the buffer it points into.
        // PQconnectdb returns null only when it cannot allocate the connection object.
        std::string message = conn ? PQerrorMessage(conn) : "out of memory";
        PQfinish(conn);
        conn = nullptr;
        throw SqlError("cannot connect to PostgreSQL: " + message, false);
    }
    Exec("SET client_min_messages TO warning");
    Exec("SET synchronous_commit TO on");
}

PostgresConnection::~PostgresConnection() {
    PQfinish(conn);
}

SqlRows PostgresConnection::Query(const std::string& sql, const std::vector<SqlValue>& params) {
    // PQstatus does not probe the network: the statement that hits a dropped connection fails
    // itself, and the next call reconnects here. Prepared statements die with their session, so
    // the map must be emptied too, or old names would be executed on a server that does not know
    // them.
    if (PQstatus(conn) != CONNECTION_OK) {
        PQreset(conn);
        prepared.clear();
        if (PQstatus(conn) != CONNECTION_OK)
            throw SqlError(std::string("PostgreSQL connection lost: ") + PQerrorMessage(conn), false);
    }
    // Holds the decimal text of integers while values points into it, so it is sized once and must
    // not grow later. Strings are pointed to in place, and any other value stays a null pointer,
    // which libpq sends as SQL NULL.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (size_t i = 0; i < params.size(); ++i) {
        if (std::holds_alternative<int64_t>(params[i])) {
            texts[i] = std::to_string(std::get<int64_t>(params[i]));
            values[i] = texts[i].c_str();
        } else if (std::holds_alternative<std::string>(params[i])) {
            values[i] = std::get<std::string>(params[i]).c_str();
        }
    }
    ResultPtr result;
    // Without parameters the text goes straight to PQexec, so BEGIN, SET and table definitions do
    // not fill the cache.
    if (params.empty()) {
        result.reset(PQexec(conn, sql.c_str()));
    } else {
        auto it = prepared.find(sql);
        if (it == prepared.end()) {
            // Names follow the map's size: s0, s1 and so on. They stay unique because entries are
            // only ever removed all together.
            std::string name = "s" + std::to_string(prepared.size());
            // No parameter types are given, so the server infers them from the statement; that
            // lets integers travel as text.
            ResultPtr prep(PQprepare(conn, name.c_str(), sql.c_str(), 0, nullptr));
            if (PQresultStatus(prep.get()) != PGRES_COMMAND_OK)
                throw SqlError(std::string("cannot prepare statement: ") + PQresultErrorMessage(prep.get()),
                               RetryableState(PQresultErrorField(prep.get(), PG_DIAG_SQLSTATE)));
            it = prepared.emplace(sql, name).first;
        }
        result.reset(PQexecPrepared(conn, it->second.c_str(), static_cast<int>(params.size()), values.data(),
                                    nullptr, nullptr, 0));
    }
    ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw SqlError(std::string("statement failed: ") + PQresultErrorMessage(result.get()),
                       RetryableState(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)));
    SqlRows rows;
    int count = PQntuples(result.get());
    int fields = PQnfields(result.get());
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        SqlRow row;
        row.columns.reserve(fields);
        for (int c = 0; c < fields; ++c) {
            // PQgetvalue returns an empty string for NULL, so only this test keeps NULL apart from
            // a real empty text.
            if (PQgetisnull(result.get(), r, c))
                row.columns.emplace_back(std::nullopt);
            else
                row.columns.emplace_back(std::string(PQgetvalue(result.get(), r, c),
                                                     static_cast<size_t>(PQgetlength(result.get(), r, c))));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void PostgresConnection::BeginWrite() {
    // READ COMMITTED with explicit row locks: each device's balance row is locked before it is read.
    Exec("BEGIN");
}

} // namespace Server
