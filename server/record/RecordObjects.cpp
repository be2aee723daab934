/*
 * Stores each device's latest upload as hex text in one row of record_objects. DeviceOfName turns
 * an object name into a device id, or refuses it, and that id is the key for Put and Get. Put and
 * NameOf do not check the device themselves, so it should have come through DeviceOfName.
 */
#include "server/record/RecordObjects.h"

#include "common/Hex.h"
#include "server/clock/Clock.h"
#include "server/http/ParamRule.h"

namespace Server::RecordObjects {

namespace {

// Hex keeps the bytes in a text column that both SQLite and PostgreSQL hold as they are (NUL included).
std::string ToHex(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes)
        Common::Hex::AppendByte(out, static_cast<std::uint8_t>(c), Common::Hex::Case::Lower);
    return out;
}

// Reads the digits in pairs, undoing ToHex: "4100" gives 'A' (4 * 16 + 1 = 65) and a NUL. A lone
// last digit would be dropped.
std::string FromHex(const std::string& hex) {
    std::string out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(
            static_cast<char>(Common::Hex::DigitValue(hex[i]) * 16 + Common::Hex::DigitValue(hex[i + 1])));
    return out;
}

} // namespace

std::optional<std::string> DeviceOfName(std::string_view name) {
    // The length test comes first so that the subtractions below cannot wrap, and its <= refuses
    // an empty device. "User/ClickActivity/ab12.dat/" gives "ab12".
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.substr(0, kPrefix.size()) != kPrefix ||
        name.substr(name.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    std::string_view device = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (device.size() > 128 || device.find_first_not_of(kIdentifierChars) != std::string_view::npos)
        return std::nullopt;
    // Identifier characters include '.', so "." and ".." would pass the set.
    if (device.find("..") != std::string_view::npos || device == ".")
        return std::nullopt;
    return std::string(device);
}

std::string NameOf(const std::string& device) {
    return std::string(kPrefix) + device + std::string(kSuffix);
}

void Put(SqlConnection& conn, const std::string& device, std::string_view bytes) {
    // The size column holds the raw byte count, half the length of content. The first upload
    // counts as 1 and each later one adds 1; the table name before uploads is needed because
    // PostgreSQL finds the bare column ambiguous there. The name is not updated, as it follows
    // from the device alone.
    conn.Exec("INSERT INTO record_objects (device_id, name, content, size, uploads, updated_at) "
              "VALUES ($1, $2, $3, $4, 1, $5) ON CONFLICT (device_id) DO UPDATE SET content = $3, size = $4, "
              "uploads = record_objects.uploads + 1, updated_at = $5",
              {device, NameOf(device), ToHex(bytes), static_cast<int64_t>(bytes.size()), Clock::NowMs()});
}

std::optional<RecordObject> Get(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query(
        "SELECT device_id, name, content, size, uploads, updated_at FROM record_objects WHERE device_id = $1",
        {device});
    if (rows.empty())
        return std::nullopt;
    const SqlRow& r = rows[0];
    return RecordObject{r.Text(0), r.Text(1), FromHex(r.Text(2)), r.Int(3), r.Int(4), r.Int(5)};
}

std::vector<RecordObject> List(SqlConnection& conn) {
    std::vector<RecordObject> out;
    for (const SqlRow& r : conn.Query(
             "SELECT device_id, name, size, uploads, updated_at FROM record_objects ORDER BY device_id"))
        out.push_back({r.Text(0), r.Text(1), {}, r.Int(2), r.Int(3), r.Int(4)});
    return out;
}

} // namespace Server::RecordObjects
