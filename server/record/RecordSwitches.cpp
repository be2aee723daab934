/*
 * Answers whether a device records from two tables: record_switches, one row per device, and
 * record_settings, whose single row holds the default. Both are read afresh on each call, so a
 * change shows at the next question.
 */
#include "server/record/RecordSwitches.h"

#include "server/clock/Clock.h"

namespace Server::RecordSwitches {

bool Default(SqlConnection& conn) {
    SqlRows rows = conn.Query("SELECT default_on FROM record_settings WHERE id = 1");
    // Without the settings row the default is off.
    return !rows.empty() && rows[0].Int(0) != 0;
}

bool Records(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query("SELECT records FROM record_switches WHERE device_id = $1", {device});
    // The device's own row wins either way: a device switched off stays off while the default is
    // on.
    if (!rows.empty())
        return rows[0].Int(0) != 0;
    return Default(conn);
}

void SetDevice(SqlConnection& conn, const std::string& device, bool records) {
    conn.Exec("INSERT INTO record_switches (device_id, records, updated_at) VALUES ($1, $2, $3) "
              "ON CONFLICT (device_id) DO UPDATE SET records = $2, updated_at = $3",
              {device, int64_t{records}, Clock::NowMs()});
}

void SetDefault(SqlConnection& conn, bool records) {
    // The fixed id 1 keeps this to one row, the one Default reads.
    conn.Exec("INSERT INTO record_settings (id, default_on) VALUES (1, $1) "
              "ON CONFLICT (id) DO UPDATE SET default_on = $1",
              {int64_t{records}});
}

// Devices that merely follow the default have no row and are not listed.
std::vector<DeviceSwitch> Devices(SqlConnection& conn) {
    std::vector<DeviceSwitch> out;
    for (const SqlRow& row :
         conn.Query("SELECT device_id, records, updated_at FROM record_switches ORDER BY device_id"))
        out.push_back({row.Text(0), row.Int(1) != 0, row.Int(2)});
    return out;
}

} // namespace Server::RecordSwitches
