// What the redemption rules are given when the server starts: the price list and the account check that a
// device has confirmed its e-mail address.
#pragma once

#include "server/redeem/Catalogue.h"

#include <functional>
#include <string>

namespace Server {

class SqlConnection;

// True when the device has a confirmed e-mail address. Runs inside the request's write transaction, so it
// must only read through the connection. The account subsystem provides the real one.
using ConfirmedEmail = std::function<bool(SqlConnection& conn, const std::string& device)>;

struct RedeemSettings {
    Catalogue catalogue;
    // Until an account check is wired in, no device counts as confirmed: nothing is paid on an unknown mail.
    ConfirmedEmail confirmedEmail = [](SqlConnection&, const std::string&) { return false; };
};

} // namespace Server
