// The AdGate wall stand-in's records: its offers, the conversions of completed offers (one transaction id
// each) and their signed postbacks, which credit the ledger's "adgate_TX" entry once with the offer's points.
#pragma once

#include "server/adnet/CallbackOutcome.h"
#include "server/ledger/EntryRules.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Server {

class SqlConnection;

namespace AdGateWall {

inline constexpr const char* kTypePrefix = "adgate_";

struct Offer {
    int64_t offerId = 0;
    std::string title, description;
    int64_t points = 0, payout = 0;
};

struct Conversion {
    std::string txId, wallCode, userId;
    int64_t offerId = 0;
    std::string title;
    int64_t points = 0, payout = 0;
    std::array<std::string, 4> subIds; // s2 to s5
    std::optional<int64_t> booked;     // what the postback credited, once it was taken
    int64_t createdAtMs = 0;
};

std::vector<Offer> Offers(SqlConnection& conn);
std::optional<Offer> FindOffer(SqlConnection& conn, int64_t offerId);

// Records a conversion with a fresh transaction id; nothing for an unknown offer.
std::optional<Conversion> Convert(SqlConnection& conn, const std::string& wallCode, const std::string& userId,
                                  int64_t offerId, const std::array<std::string, 4>& subIds);
// The latest first.
std::vector<Conversion> Conversions(SqlConnection& conn, const std::string& wallCode,
                                    const std::string& userId);

std::map<std::string, std::string> PostbackFor(std::string_view key, const Conversion& c, int64_t nowMs);
CallbackOutcome AcceptPostback(SqlConnection& conn, const EntryRules& rules, std::string_view key,
                               const std::map<std::string, std::string>& fields, int64_t nowMs);

// "adgate_TX" books only from a postback, for the conversion's user, with the conversion's points.
RecordDecision LedgerRule(SqlConnection& conn, const std::string& device, const std::string& suffix,
                          const std::string& source);

} // namespace AdGateWall

} // namespace Server
