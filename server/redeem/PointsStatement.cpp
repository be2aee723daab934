/*
 * Turns a device's ledger entries into statement rows. Rows first loads the device's redemptions
 * into a map by id, then walks the ledger entries in the order the ledger gives them. A server
 * debit finds its redemption in that map and takes its text from the record's present kind and
 * status, so the same entry reads differently after a status change. Server refunds share one
 * fixed text, and what remains is described from the entry's type and source alone.
 */
#include "server/redeem/PointsStatement.h"

#include "server/ledger/Ledger.h"
#include "server/redeem/Redemptions.h"
#include "server/store/SqlConnection.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

namespace Server::PointsStatement {

namespace {

struct PrefixText {
    std::string_view prefix;
    int text;
};

// The ids 50-59 of the points statement rows.
constexpr std::array<PrefixText, 7> kPrefixTexts = {{{"level_", 50},
                                                     {"daily_challenge_", 51},
                                                     {"offerwall_", 52},
                                                     {"i_was_indicated_", 56},
                                                     {"i_indicated_", 57},
                                                     {"daily_reward_", 58},
                                                     {"operator_", 59}}};

// Gives nothing unless one to 18 digits follow the prefix; 18 digits stay below 10^18, so the sum
// fits an int64_t. With the prefix "redeem_", "redeem_42" gives 4, then 4 * 10 + 2 = 42, while
// "redeem_" and "redeem_4x" give nothing.
std::optional<int64_t> IdAfter(std::string_view type, std::string_view prefix) {
    if (!type.starts_with(prefix) || type.size() == prefix.size() || type.size() > prefix.size() + 18)
        return std::nullopt;
    int64_t id = 0;
    for (char c : type.substr(prefix.size())) {
        if (c < '0' || c > '9')
            return std::nullopt;
        id = id * 10 + (c - '0');
    }
    return id;
}

} // namespace

int RedemptionText(RedemptionKind kind, RedemptionStatus status) {
    // Rests on the numeric order of both enums, with four statuses to a kind: PaypalNational (1)
    // and Paid (3) give 60 + 4 + 3 = 67. Product ends at 75, directly below the refund's 76, so a
    // fifth status or another kind in this range needs new ids.
    return kFirstRedemptionText + 4 * static_cast<int>(kind) + static_cast<int>(status);
}

std::string Describe(std::string_view type, std::string_view source) {
    // An "operator_" type counts only when the operator is also the source; from another source it
    // is shown as its raw type.
    for (const PrefixText& p : kPrefixTexts)
        if (type.starts_with(p.prefix) && (p.text != 59 || source == "operator"))
            return std::to_string(p.text);
    return std::string(type);
}

std::string FormatDate(int64_t ms) {
    const auto days = std::chrono::floor<std::chrono::days>(
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(ms)));
    const std::chrono::year_month_day ymd{days};
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return text;
}

std::vector<StatementRow> Rows(SqlConnection& conn, const std::string& device, int64_t limit) {
    std::map<int64_t, Redemption> records;
    // A debit whose redemption is not in this map falls through to Describe, which returns the
    // ledger type unchanged.
    for (Redemption& r : Redemptions::List(conn, {.device = device, .limit = 100000}))
        records.emplace(r.id, std::move(r));
    std::vector<StatementRow> rows;
    for (const LedgerEntry& e : Ledger::Entries(conn, device, limit)) {
        StatementRow row{FormatDate(e.createdAtMs), {}, e.booked};
        if (e.source == "server" && IdAfter(e.type, "refund_")) {
            row.description = std::to_string(kRefundText);
        } else if (auto id = e.source == "server" ? IdAfter(e.type, "redeem_") : std::nullopt;
                   id && records.contains(*id)) {
            const Redemption& r = records.at(*id);
            row.description = std::to_string(RedemptionText(r.kind, r.status));
        } else {
            row.description = Describe(e.type, e.source);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Server::PointsStatement
