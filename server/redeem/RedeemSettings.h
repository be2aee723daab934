// What the redemption rules are given when the server starts: the price list and the account check that a
// device has confirmed its e-mail address.
#pragma once

#include "server/account/EmailConfirmation.h"
#include "server/redeem/Catalogue.h"

#include <functional>
#include <string>

namespace Server {

// True when the device has a confirmed e-mail address. Runs inside the request's write transaction, so it
// must only read through the connection. Tests put a fixture in its place.
using ConfirmedEmail = std::function<bool(SqlConnection& conn, const std::string& device)>;

struct RedeemSettings {
    Catalogue catalogue;
    ConfirmedEmail confirmedEmail = Account::IsEmailConfirmed;
};

} // namespace Server
