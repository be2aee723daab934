// The replies a canned server gives the launch scene so that it goes on to the start screen: no update
// published, a country from the geolocation service, and the country report taken.
#pragma once

#include "common/EndpointIds.h"
#include "common/ServicePaths.h"
#include "tests/support/CannedHttpServer.h"

namespace TestSupport {

inline void AnswerStartUp(CannedHttpServer& server) {
    server.Set(Common::ServicePaths::kAppUpdates, {200, R"({"success":true,"version":null})"});
    server.Set(Common::ServicePaths::kGeoLookup, {200, R"({"geoplugin_countryCode":"BR"})"});
    server.Set(Common::EndpointIds::kPushCountryCode.path, {200, R"({"success":true})"});
}

} // namespace TestSupport
