#include "server/store/SqlConnection.h"

#include <charconv>

namespace Server {

int64_t SqlRow::Int(size_t i, int64_t fallback) const {
    if (IsNull(i))
        return fallback;
    const std::string& text = *columns[i];
    int64_t value = fallback;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string SqlRow::Text(size_t i) const {
    return IsNull(i) ? std::string{} : *columns[i];
}

void SqlConnection::Rollback() noexcept {
    try {
        Exec("ROLLBACK");
    } catch (...) {
        // A failed rollback leaves nothing to undo: the transaction is gone either way.
    }
}

} // namespace Server
