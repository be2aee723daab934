// The in-app update service's stand-in: which version of an app the service offers now.
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::UpdateRoutes {

// GET ServicePaths::kAppUpdates?package=NAME: {"success": true, "package": NAME, "version": "1.4.0"}, with
// version null while none is published; 503 while an operator has the service failing.
void Register(Router& router, const RouteServices& services);

} // namespace Server::UpdateRoutes
