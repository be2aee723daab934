// The play recording routes: the recording switch, the video-boost report, the record uploads of the cloud
// storage stand-in and the analytics batches.
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::RecordRoutes {

void Register(Router& router, const RouteServices& services);

} // namespace Server::RecordRoutes
