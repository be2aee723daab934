// A fresh database for each test, on SQLite (temp file) or on the test PostgreSQL cluster.
#pragma once

#include "server/store/Store.h"
#include "tests/server/PostgresTestServer.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace ServerTest {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// Fills config for the backend; returns false (with a skip reason) when PostgreSQL is not available.
inline bool FreshStoreConfig(Backend backend, Server::StoreConfig& config, std::string& whyNot) {
    config = {};
    if (backend == Backend::Sqlite) {
        config.sqlitePath = (TestSupport::FreshTempDir("store") / "ledger.db").string();
        return true;
    }
    PostgresTestServer* pg = PostgresTestServer::Shared(whyNot);
    if (!pg)
        return false;
    config.postgres = pg->NewDatabase();
    return true;
}

} // namespace ServerTest
