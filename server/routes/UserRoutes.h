// The user sync's routes: the push of what the device holds, its sessions, and the pull of the server's
// balance and level.
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::UserRoutes {

void Register(Router& router, const RouteServices& services);

} // namespace Server::UserRoutes
