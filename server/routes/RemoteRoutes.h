// The remote configuration service's and the push service's stand-ins, and the site's rate-us survey.
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::RemoteRoutes {

// GET ServicePaths::kRemoteConfigFetch?onesignal_id=D: {"success": true, "values": {KEY: {"type", "value"}},
// "fetched_at": ms}; 429 with "throttled_until" (ms) over the operator's fetch limit.
// GET kPushPlayers?onesignal_id=D&app_id=A&push_user_id=U&subscribed=0|1: registers the device.
// GET kPushMessages?onesignal_id=D: the messages it has not shown; POST kPushSeen (onesignal_id, id): shown.
// GET and POST kLocalSiteRoot + kRateUsSurvey: the survey page and its answers.
void Register(Router& router, const RouteServices& services);

} // namespace Server::RemoteRoutes
