// The points ledger's routes: the gains the game books, and the rounds in which a device learns of the
// debits and credits an operator made.
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::PointsRoutes {

void Register(Router& router, const RouteServices& services);

} // namespace Server::PointsRoutes
