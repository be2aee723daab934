// The country reports of the game: the endpoint table's "PushCountryCode" and the store's fixed
// update-country path, which store the same thing.
#pragma once

#include "server/http/Router.h"
#include "server/routes/RouteServices.h"

namespace Server::CountryRoutes {

// GET EndpointIds::kPushCountryCode.path and ServicePaths::kUpdateCountry, both ?onesignal_id=D&country=C
// with C a country code or NONE: stores C, the time and the country the geolocation answers give the
// caller's address; {"success": true}.
void Register(Router& router, const RouteServices& services);

} // namespace Server::CountryRoutes
