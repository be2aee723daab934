// Each device's money account in whole centavos (the referral money it may withdraw by Pix) with one entry
// per movement; operations run inside the caller's write transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

class SqlConnection;

struct MoneyEntry {
    int64_t id = 0;
    int64_t centavos = 0; // signed
    std::string type, reason;
    std::optional<int64_t> redemptionId;
    int64_t createdAtMs = 0;
};

namespace MoneyAccounts {

int64_t Balance(SqlConnection& conn, const std::string& device);
// Adds a signed amount; false (nothing written) when it would take the account below zero.
bool Move(SqlConnection& conn, const std::string& device, int64_t centavos, const std::string& type,
          std::optional<int64_t> redemptionId, const std::string& reason = {});
std::vector<MoneyEntry> Entries(SqlConnection& conn, const std::string& device);

// "10", "12.5" or "12.50" as centavos, read digit by digit (no binary float on the way); nothing for a sign,
// an exponent, a third decimal, a missing digit on either side of the point or an amount past 10^12.
std::optional<int64_t> ParseCentavos(std::string_view text);
// 1250 as "12.50".
std::string FormatCentavos(int64_t centavos);

} // namespace MoneyAccounts

} // namespace Server
