// The redemption back office on the operator listener: the queue filtered by status and kind, one request
// with its history and masked personal data (revealing it is a noted POST), approve, reject with a reason,
// pay with a reference, and a device's ledger, statement and money. Each page needs the operator's session;
// each change is a POST with the session's CSRF token.
#pragma once

#include "server/http/Router.h"
#include "server/operator/OperatorGate.h"
#include "server/routes/RouteServices.h"

namespace Server::RedeemOperatorRoutes {

inline constexpr const char* kQueue = "/operator/redemptions";

void Register(Router& router, const RouteServices& services, const OperatorGate& gate);

} // namespace Server::RedeemOperatorRoutes
