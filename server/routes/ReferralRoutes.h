// The referral routes: a device's invite code, its code-entry status, the entry of a friend's code, and the
// member-get-member programme's switch and start date, the referral panel's money and its Pix withdrawal.
#pragma once

#include "server/http/Router.h"
#include "server/redeem/RedeemSettings.h"
#include "server/routes/RouteServices.h"

namespace Server::ReferralRoutes {

void Register(Router& router, const RouteServices& services, const RedeemSettings& redeem);

} // namespace Server::ReferralRoutes
