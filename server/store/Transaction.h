// Guards of a write transaction and of a savepoint inside one: what is not committed or released by the end
// of the scope is rolled back, whatever way the scope is left.
#pragma once

#include "server/store/SqlConnection.h"

#include <string>

namespace Server {

class Transaction {
public:
    // Begins a write transaction that holds the database's write lock from the start (SQLite IMMEDIATE).
    explicit Transaction(SqlConnection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    SqlConnection& Connection() { return conn; }

private:
    SqlConnection& conn;
    bool open = true;
};

class Savepoint {
public:
    // The name is written into the statement: letters, digits and '_' only, from the code, never from input.
    explicit Savepoint(SqlConnection& conn, std::string name = "job");
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Keeps what was written since the savepoint as part of the enclosing transaction.
    void Release();
    // Undoes what was written since the savepoint; the enclosing transaction goes on.
    void RollBack();

private:
    SqlConnection& conn;
    std::string name;
    bool open = true;
};

} // namespace Server
