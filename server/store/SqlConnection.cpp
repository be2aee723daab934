/*
 * Typed readers turn a row's text columns into values, and Int builds on OptionalInt so both share
 * one strict parse. Errors raised here are marked not retryable, since a replay cannot mend a
 * wrong column or text.
 */
#include "server/store/SqlConnection.h"

#include <charconv>

namespace Server {

std::optional<int64_t> SqlRow::OptionalInt(size_t i) const {
    if (i >= columns.size())
        throw SqlError("the result has no column " + std::to_string(i), false);
    if (!columns[i])
        return std::nullopt;
    const std::string& text = *columns[i];
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the test of end is what refuses
    // "12abc", which would otherwise read as 12.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        throw SqlError(
            "column " + std::to_string(i) + " holds '" + text.substr(0, 40) + "', not a whole number", false);
    return value;
}

int64_t SqlRow::Int(size_t i) const {
    std::optional<int64_t> value = OptionalInt(i);
    if (!value)
        throw SqlError("column " + std::to_string(i) + " is NULL where a whole number is expected", false);
    return *value;
}

std::string SqlRow::Text(size_t i) const {
    // IsNull is also true past the last column, so a missing column gives empty text here, while
    // Int and OptionalInt throw.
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
