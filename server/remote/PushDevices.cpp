#include "server/remote/PushDevices.h"

#include "server/clock/Clock.h"
#include "server/store/SqlConnection.h"

namespace Server::PushDevices {

namespace {

constexpr const char* kColumns =
    "SELECT device_id, app_id, push_user_id, subscribed, registrations, created_at, updated_at "
    "FROM push_devices";

PushDevice FromRow(const SqlRow& row) {
    return {row.Text(0), row.Text(1), row.Text(2), row.Int(3) != 0, row.Int(4), row.Int(5), row.Int(6)};
}

} // namespace

PushDevice Register(SqlConnection& conn, const std::string& device, const std::string& appId,
                    const std::string& pushUserId, bool subscribed) {
    const int64_t now = Clock::NowMs();
    conn.Exec("INSERT INTO push_devices (device_id, app_id, push_user_id, subscribed, registrations, "
              "created_at, updated_at) VALUES ($1, $2, $3, $4, 1, $5, $5) "
              "ON CONFLICT (device_id) DO UPDATE SET app_id = excluded.app_id, "
              "push_user_id = excluded.push_user_id, subscribed = excluded.subscribed, "
              "registrations = push_devices.registrations + 1, updated_at = excluded.updated_at",
              {device, appId, pushUserId, int64_t{subscribed}, now});
    return *Get(conn, device);
}

std::optional<PushDevice> Get(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query(std::string(kColumns) + " WHERE device_id = $1", {device});
    if (rows.empty())
        return std::nullopt;
    return FromRow(rows[0]);
}

std::vector<PushDevice> List(SqlConnection& conn) {
    std::vector<PushDevice> out;
    for (const SqlRow& row : conn.Query(std::string(kColumns) + " ORDER BY device_id"))
        out.push_back(FromRow(row));
    return out;
}

} // namespace Server::PushDevices
