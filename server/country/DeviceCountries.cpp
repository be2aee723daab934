/*
 * Keeps one row per device: Record writes it and Of builds the report from it again. A missing
 * lookup country is stored as NULL and read back as no value, so Mismatch does not take it for a
 * different country.
 */
#include "server/country/DeviceCountries.h"

#include "server/store/SqlConnection.h"

namespace Server::DeviceCountries {

void Record(SqlConnection& conn, const DeviceCountry& report) {
    // All three values are replaced, so a report without a lookup country also clears the one
    // stored before.
    conn.Exec("INSERT INTO device_countries (device_id, country, lookup_country, reported_at) "
              "VALUES ($1, $2, $3, $4) "
              "ON CONFLICT (device_id) DO UPDATE SET country = excluded.country, "
              "lookup_country = excluded.lookup_country, reported_at = excluded.reported_at",
              {report.device, report.country,
               report.lookupCountry ? SqlValue(*report.lookupCountry) : SqlValue(nullptr),
               report.reportedAtMs});
}

std::optional<DeviceCountry> Of(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query(
        "SELECT country, lookup_country, reported_at FROM device_countries WHERE device_id = $1", {device});
    if (rows.empty())
        return std::nullopt;
    DeviceCountry d{device, rows[0].Text(0), std::nullopt, rows[0].Int(2)};
    if (!rows[0].IsNull(1))
        d.lookupCountry = rows[0].Text(1);
    return d;
}

} // namespace Server::DeviceCountries
