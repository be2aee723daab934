// A PostgreSQL connection over libpq, with parameters always sent apart from the statement text.
#pragma once

#include "server/store/SqlConnection.h"

#include <map>
#include <string>

struct pg_conn;

namespace Server {

class PostgresConnection : public SqlConnection {
public:
    // conninfo in libpq's form, e.g. "host=/tmp/pg port=5433 dbname=tovaro".
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection() override;
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Postgres; }
    SqlRows Query(const std::string& sql, const std::vector<SqlValue>& params = {}) override;
    void BeginWrite() override;

private:
    pg_conn* conn = nullptr;
    std::map<std::string, std::string> prepared; // statement text -> prepared name
};

} // namespace Server
