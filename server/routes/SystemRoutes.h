// The server's own liveness route and the system status the game shows.
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::SystemRoutes {

// The game's endpoints are routed on the paths of common/EndpointIds.h; this one is the server's own.
inline constexpr const char* kPing = "/api/ping";

void Register(Router& router, const RouteServices& services);

} // namespace Server::SystemRoutes
