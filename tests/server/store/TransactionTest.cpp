// The transaction and savepoint guards and the strict row getter, on an in-memory SQLite database.
#include "server/store/Transaction.h"
#include "server/store/Schema.h"
#include "server/store/SqliteConnection.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Server;

namespace {

// Runs the transaction and savepoint guards, the integer getters of a row and the schema migration
// against real SQLite databases held in memory. The guard tests share a table that the fixture
// makes anew for each test, and judge a guard by the rows left once its scope has ended. The row
// and schema tests open connections of their own, so no data passes from one test to another.
class TransactionTest : public testing::Test {
protected:
    void SetUp() override { conn.Exec("CREATE TABLE t (v TEXT)"); }
    int64_t Rows() { return conn.Query("SELECT COUNT(*) FROM t").at(0).Int(0); }
    SqliteConnection conn{":memory:"};
};

TEST_F(TransactionTest, WhatIsNotCommittedIsRolledBackWhenTheScopeEnds) {
    {
        Transaction transaction(conn);
        conn.Exec("INSERT INTO t VALUES ('lost')");
    }
    EXPECT_EQ(Rows(), 0);
    // The other way out of a scope: unwinding runs the guard's destructor before the handler is
    // entered, so the row must be gone by the time it is counted.
    try {
        Transaction transaction(conn);
        conn.Exec("INSERT INTO t VALUES ('lost')");
        throw std::runtime_error("the job failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Rows(), 0);
    {
        Transaction transaction(conn);
        conn.Exec("INSERT INTO t VALUES ('kept')");
        transaction.Commit();
        // The refused second commit must not harm the first: the scope then ends normally and the
        // count below is still 1.
        EXPECT_THROW(transaction.Commit(), std::logic_error);
    }
    EXPECT_EQ(Rows(), 1);
}

TEST_F(TransactionTest, ASavepointUndoesOnlyItsOwnWrites) {
    {
        Transaction transaction(conn);
        conn.Exec("INSERT INTO t VALUES ('before')");
        {
            // Left without Release, so the end of this inner scope undoes its insert while the
            // outer transaction and 'before' live on.
            Savepoint failed(conn);
            conn.Exec("INSERT INTO t VALUES ('undone')");
        }
        {
            Savepoint kept(conn);
            conn.Exec("INSERT INTO t VALUES ('after')");
            kept.Release();
        }
        {
            Savepoint undone(conn, "second");
            conn.Exec("INSERT INTO t VALUES ('undone')");
            undone.RollBack();
        }
        transaction.Commit();
    }
    // Four rows were inserted and two undone; rowid order gives the survivors in the order they
    // were written.
    SqlRows rows = conn.Query("SELECT v FROM t ORDER BY rowid");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Text(0), "before");
    EXPECT_EQ(rows[1].Text(0), "after");
    // A savepoint's name is part of the SQL text and cannot be bound as a parameter, so the
    // constructor has to refuse text that is not a plain name.
    EXPECT_THROW(Savepoint(conn, "x; DROP TABLE t"), std::logic_error);
}

struct IntCase {
    const char* sql;
    bool throws;
    int64_t value;
};

TEST(SqlRowTest, AWholeNumberIsReadAndAnythingElseThrows) {
    SqliteConnection conn(":memory:");
    const IntCase cases[] = {
        {"SELECT 42", false, 42},  {"SELECT -9223372036854775808", false, INT64_MIN},
        {"SELECT 'abc'", true, 0}, {"SELECT '12abc'", true, 0},
        {"SELECT ''", true, 0},    {"SELECT 1.5", true, 0},
        {"SELECT NULL", true, 0},  {"SELECT '99999999999999999999'", true, 0},
    };
    // '12abc' has to throw and not be read as 12, which is what SQLite's own cast to an integer
    // would make of it.
    for (const auto& c : cases) {
        SqlRow row = conn.Query(c.sql).at(0);
        if (c.throws) {
            EXPECT_THROW(row.Int(0), SqlError) << c.sql;
        } else {
            EXPECT_EQ(row.Int(0), c.value) << c.sql;
        }
    }
    // Only NULL becomes nullopt; text still throws, and so does a column index past the end of the
    // row.
    EXPECT_EQ(conn.Query("SELECT NULL").at(0).OptionalInt(0), std::nullopt);
    EXPECT_THROW(conn.Query("SELECT 'x'").at(0).OptionalInt(0), SqlError);
    EXPECT_THROW(conn.Query("SELECT 1").at(0).Int(1), SqlError);
}

TEST(SchemaTest, EveryTableTheServerReadsIsMadeByAMigration) {
    SqliteConnection conn(":memory:");
    Schema::Migrate(conn);
    EXPECT_EQ(Schema::CurrentVersion(conn), Schema::LatestVersion());
    for (const char* table :
         {"devices", "ledger", "adjustments", "system_status", "server_start", "modal_pages"})
        EXPECT_EQ(conn.Query("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = $1",
                             {std::string(table)})
                      .at(0)
                      .Int(0),
                  1)
            << table;
}

TEST(SchemaTest, ADatabaseWhoseModalPagesWereMadeOnFirstUseMigrates) {
    SqliteConnection conn(":memory:");
    Schema::Migrate(conn);
    // As a database of an older server holds it: version 2, and the pages table made on first use.
    conn.Exec("DELETE FROM schema_version WHERE version > 2");
    conn.Exec("INSERT INTO modal_pages VALUES ('news', 1, 't', 'd', '', 0)");
    // With the later version rows deleted, the migrations after version 2 run over a modal_pages
    // table that already exists; they must neither fail on it nor lose its row.
    Schema::Migrate(conn);
    EXPECT_EQ(Schema::CurrentVersion(conn), Schema::LatestVersion());
    EXPECT_EQ(conn.Query("SELECT COUNT(*) FROM modal_pages").at(0).Int(0), 1);
}

} // namespace
