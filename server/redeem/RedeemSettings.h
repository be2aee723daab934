// What the redemption rules are given when the server starts: the price list and the account check that a
// device has confirmed its e-mail address.
#pragma once

#include "server/account/EmailConfirmation.h"
#include "server/redeem/Catalogue.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Server {

// True when the device has a confirmed e-mail address. Runs inside the request's write transaction, so it
// must only read through the connection. Tests put a fixture in its place.
using ConfirmedEmail = std::function<bool(SqlConnection& conn, const std::string& device)>;
// The smallest money trade in centavos (the referral programme's withdrawal threshold) and the money the
// device is owed but not yet credited, written to its account before the trade is judged. Both run inside
// the request's write transaction.
using TradeMinimum = std::function<int64_t(SqlConnection& conn)>;
using SettleMoney = std::function<void(SqlConnection& conn, const std::string& device)>;

struct RedeemSettings {
    Catalogue catalogue;
    ConfirmedEmail confirmedEmail = Account::IsEmailConfirmed;
    TradeMinimum tradeMinimum = [](SqlConnection&) { return int64_t{0}; };
    SettleMoney settleMoney = [](SqlConnection&, const std::string&) {};
};

} // namespace Server
