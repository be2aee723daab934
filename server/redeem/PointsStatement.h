// The device's points statement: its ledger entries newest first, each with its date, a description given
// as a text id of the language files (a redemption's by its kind and current status, a refund as its own
// row) and the signed amount.
#pragma once

#include "server/redeem/RedemptionStates.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

class SqlConnection;

struct StatementRow {
    std::string date; // dd/MM/yyyy, server time
    std::string description;
    int64_t points = 0;
};

namespace PointsStatement {

inline constexpr int kFirstRedemptionText = 60; // 60 + 4 * kind + status, kinds Pix to Product
inline constexpr int kRefundText = 76;

int RedemptionText(RedemptionKind kind, RedemptionStatus status);
// The text id of a ledger type that is no redemption, or the type itself.
std::string Describe(std::string_view type, std::string_view source);

std::vector<StatementRow> Rows(SqlConnection& conn, const std::string& device, int64_t limit = 500);

std::string FormatDate(int64_t ms);

} // namespace PointsStatement

} // namespace Server
