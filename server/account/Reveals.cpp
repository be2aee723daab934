/*
 * Appends a row to account_reveals for each reveal and reads a device's rows back in id order.
 * Record only inserts, so repeated reveals by one operator each leave their own entry.
 */
#include "server/account/Reveals.h"

namespace Server::Reveals {

void Record(SqlConnection& conn, const std::string& device, const std::string& operatorName, int64_t nowMs) {
    conn.Exec("INSERT INTO account_reveals (device_id, operator, revealed_at) VALUES ($1, $2, $3)",
              {device, operatorName, nowMs});
}

std::vector<Reveal> Of(SqlConnection& conn, const std::string& device) {
    std::vector<Reveal> out;
    for (const SqlRow& row : conn.Query("SELECT device_id, operator, revealed_at FROM account_reveals "
                                        "WHERE device_id = $1 ORDER BY id",
                                        {device}))
        out.push_back({row.Text(0), row.Text(1), row.Int(2)});
    return out;
}

} // namespace Server::Reveals
