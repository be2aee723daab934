// The redemption endpoints of the game: the Pix check and request, both PayPal requests, the product check
// and order, the points statement, the referral money's Pix trade and the read-only web redemption page.
#pragma once

#include "server/http/Router.h"
#include "server/redeem/RedeemSettings.h"
#include "server/routes/RouteServices.h"

namespace Server::RedeemRoutes {

void Register(Router& router, const RouteServices& services, const RedeemSettings& settings);

} // namespace Server::RedeemRoutes
