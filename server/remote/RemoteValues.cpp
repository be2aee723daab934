#include "server/remote/RemoteValues.h"

#include "server/clock/Clock.h"
#include "server/packs/PackDigest.h"
#include "server/store/SqlConnection.h"

#include <charconv>
#include <stdexcept>

namespace Server::RemoteValues {

namespace {

bool IsKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '-';
}

bool IsWholeNumber(const std::string& text) {
    int64_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

RemoteValue FromRow(const SqlRow& row) {
    return {row.Text(0), row.Text(1), row.Text(2), row.Int(3), row.Int(4)};
}

} // namespace

std::string Check(const RemoteValue& value) {
    if (value.key.empty() || value.key.size() > kMaxKeyLength)
        return "a key has 1 to " + std::to_string(kMaxKeyLength) + " characters";
    for (char c : value.key)
        if (!IsKeyChar(c))
            return "a key is letters, digits, '_', '.' and '-' only";
    if (value.type != "int" && value.type != "string")
        return "the type is int or string, not '" + value.type + "'";
    if (value.value.size() > kMaxValueLength)
        return "a value has at most " + std::to_string(kMaxValueLength) + " bytes";
    for (unsigned char c : value.value)
        if (c < 0x20 || c == 0x7f)
            return "a value holds no control characters";
    if (value.type == "int" && !IsWholeNumber(value.value))
        return "'" + value.value + "' is not a whole number, which an int value must be";
    if (value.percent < 1 || value.percent > 100)
        return "the share of devices is 1 to 100 percent";
    return {};
}

void Set(SqlConnection& conn, const RemoteValue& value) {
    if (std::string error = Check(value); !error.empty())
        throw std::invalid_argument(error);
    conn.Exec(
        "INSERT INTO remote_values (param_key, type, value, percent, updated_at) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (param_key) DO UPDATE SET type = excluded.type, value = excluded.value, "
        "percent = excluded.percent, updated_at = excluded.updated_at",
        {value.key, value.type, value.value, value.percent, Clock::NowMs()});
}

std::optional<RemoteValue> Get(SqlConnection& conn, const std::string& key) {
    SqlRows rows = conn.Query(
        "SELECT param_key, type, value, percent, updated_at FROM remote_values WHERE param_key = $1", {key});
    if (rows.empty())
        return std::nullopt;
    return FromRow(rows[0]);
}

std::vector<RemoteValue> List(SqlConnection& conn) {
    std::vector<RemoteValue> out;
    for (const SqlRow& row :
         conn.Query("SELECT param_key, type, value, percent, updated_at FROM remote_values "
                    "ORDER BY param_key"))
        out.push_back(FromRow(row));
    return out;
}

bool Unset(SqlConnection& conn, const std::string& key) {
    if (!Get(conn, key))
        return false;
    conn.Exec("DELETE FROM remote_values WHERE param_key = $1", {key});
    return true;
}

int Bucket(const std::string& device, const std::string& key) {
    // The key's length first, so "ab"+"c" and "a"+"bc" are different inputs.
    const std::string digest = PackDigest::Sha256Hex(std::to_string(key.size()) + ":" + key + ":" + device);
    uint32_t high = 0;
    std::from_chars(digest.data(), digest.data() + 8, high, 16);
    return static_cast<int>(high % 100);
}

std::vector<RemoteValue> ForDevice(SqlConnection& conn, const std::string& device) {
    std::vector<RemoteValue> out;
    for (RemoteValue& value : List(conn))
        if (value.percent >= 100 || Bucket(device, value.key) < value.percent)
            out.push_back(std::move(value));
    return out;
}

} // namespace Server::RemoteValues
