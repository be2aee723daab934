#include "server/store/Transaction.h"

#include <cctype>
#include <stdexcept>

namespace Server {

Transaction::Transaction(SqlConnection& conn) : conn(conn) {
    conn.BeginWrite();
}

Transaction::~Transaction() {
    if (open)
        conn.Rollback();
}

void Transaction::Commit() {
    if (!open)
        throw std::logic_error("the transaction is committed or rolled back already");
    // A failed COMMIT leaves the transaction open on SQLite; the destructor rolls it back.
    conn.Commit();
    open = false;
}

Savepoint::Savepoint(SqlConnection& conn, std::string name) : conn(conn), name(std::move(name)) {
    for (char c : this->name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            throw std::logic_error("savepoint names are letters, digits and '_'");
    conn.Exec("SAVEPOINT " + this->name);
}

Savepoint::~Savepoint() {
    if (!open)
        return;
    try {
        RollBack();
    } catch (...) {
        // The enclosing transaction is rolled back by its own guard when the connection has failed.
    }
}

void Savepoint::Release() {
    open = false;
    conn.Exec("RELEASE SAVEPOINT " + name);
}

void Savepoint::RollBack() {
    open = false;
    conn.Exec("ROLLBACK TO SAVEPOINT " + name);
    conn.Exec("RELEASE SAVEPOINT " + name);
}

} // namespace Server
