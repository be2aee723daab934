// The IP geolocation service's stand-in: the caller's country as the JSON member "geoplugin_countryCode".
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

#include <chrono>

namespace Server::GeoRoutes {

// How long a silent service holds a request before it gives up on it: longer than any client waits.
inline constexpr std::chrono::seconds kSilentHold{8};

// GET ServicePaths::kGeoLookup: {"geoplugin_countryCode": "BR", "geoplugin_status": 200} as the operator
// set it for the caller's address (GeoAnswers); an empty code, a 500, or no answer within kSilentHold.
void Register(Router& router, const RouteServices& services);

} // namespace Server::GeoRoutes
