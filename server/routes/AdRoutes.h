// The advert and offer routes: the game's offer list and non-postback report, the ad network stand-in, the
// signed callbacks of the network, the advertisers and AdGate, and the AdGate wall stand-in's pages.
#pragma once

#include "server/adnet/PostbackKeys.h"
#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::AdRoutes {

void Register(Router& router, const RouteServices& services, const PostbackKeys& keys);

} // namespace Server::AdRoutes
