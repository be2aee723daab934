/*
 * Keeps a balance per device next to a log of its movements, and converts between centavos and
 * decimal text. Move changes the balance and adds the log entry together, so it relies on the
 * caller's transaction to keep the two in step. Amounts stay integers throughout.
 */
#include "server/redeem/MoneyAccounts.h"

#include "server/clock/Clock.h"
#include "server/store/SqlConnection.h"

namespace Server::MoneyAccounts {

int64_t Balance(SqlConnection& conn, const std::string& device) {
    SqlRows rows = conn.Query("SELECT centavos FROM money_accounts WHERE device_id = $1", {device});
    // A device that has had no movement may have no row, which reads as a zero balance.
    return rows.empty() ? 0 : rows[0].Int(0);
}

bool Move(SqlConnection& conn, const std::string& device, int64_t centavos, const std::string& type,
          std::optional<int64_t> redemptionId, const std::string& reason) {
    const int64_t now = Clock::NowMs();
    // Makes sure a row exists before the balance is read, so at(0) below finds one on a device's
    // first movement too. An existing balance is left alone.
    conn.Exec("INSERT INTO money_accounts (device_id, centavos, updated_at) VALUES ($1, 0, $2) "
              "ON CONFLICT (device_id) DO NOTHING",
              {device, now});
    int64_t balance =
        conn.Query("SELECT centavos FROM money_accounts WHERE device_id = $1" + conn.ForUpdate(), {device})
            .at(0)
            .Int(0);
    // Taking out the exact balance is allowed: 500 with -500 leaves 0, while -501 is refused.
    if (balance + centavos < 0)
        return false;
    conn.Exec("UPDATE money_accounts SET centavos = $2, updated_at = $3 WHERE device_id = $1",
              {device, balance + centavos, now});
    conn.Exec("INSERT INTO money_entries (device_id, centavos, type, redemption_id, reason, created_at) "
              "VALUES ($1, $2, $3, $4, $5, $6)",
              {device, centavos, type, redemptionId ? SqlValue{*redemptionId} : SqlValue{nullptr},
               reason.empty() ? SqlValue{nullptr} : SqlValue{reason}, now});
    return true;
}

std::vector<MoneyEntry> Entries(SqlConnection& conn, const std::string& device) {
    SqlRows rows =
        conn.Query("SELECT id, centavos, type, reason, redemption_id, created_at FROM money_entries "
                   "WHERE device_id = $1 ORDER BY id DESC",
                   {device});
    std::vector<MoneyEntry> entries;
    for (const SqlRow& row : rows) {
        MoneyEntry e{row.Int(0), row.Int(1), row.Text(2), row.Text(3), std::nullopt, row.Int(5)};
        // The redemption id is optional, and a null column leaves it unset instead of being read
        // as a number.
        if (!row.IsNull(4))
            e.redemptionId = row.Int(4);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<int64_t> ParseCentavos(std::string_view text) {
    constexpr int64_t kMaxCentavos = 1'000'000'000'000;
    size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Ten whole digits and two decimals make at most 999999999999 centavos, so the sums below
    // cannot overflow an int64_t.
    if (whole.empty() || whole.size() > 10 || (point != std::string_view::npos && fraction.empty()) ||
        fraction.size() > 2)
        return std::nullopt;
    int64_t centavos = 0;
    for (char c : whole) {
        if (c < '0' || c > '9')
            return std::nullopt;
        centavos = centavos * 10 + (c - '0');
    }
    // Runs twice whatever was written, filling missing decimals with 0: "12.5" goes from 12 to 125
    // to 1250, and "10" from 10 to 1000.
    for (size_t i = 0; i < 2; ++i) {
        char c = i < fraction.size() ? fraction[i] : '0';
        if (c < '0' || c > '9')
            return std::nullopt;
        centavos = centavos * 10 + (c - '0');
    }
    if (centavos > kMaxCentavos)
        return std::nullopt;
    return centavos;
}

std::string FormatCentavos(int64_t centavos) {
    // The sign is taken off first because integer division would lose it on small amounts: -5 /
    // 100 is 0, yet -5 has to read "-0.05".
    std::string sign = centavos < 0 ? "-" : "";
    int64_t magnitude = centavos < 0 ? -centavos : centavos;
    std::string cents = std::to_string(magnitude % 100);
    return sign + std::to_string(magnitude / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

} // namespace Server::MoneyAccounts
