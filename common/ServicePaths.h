// Paths on the local server that the game reaches outside the endpoint table: fixed store paths and the
// stand-ins of outside services. Client settings and server routes both take them from here, so the two
// cannot drift apart.
#pragma once

namespace Common::ServicePaths {

// The store server's country report, on ${storeHost}.
inline constexpr const char* kUpdateCountry = "/tovaro/update-country";
// The IP geolocation JSON service's stand-in.
inline constexpr const char* kGeoLookup = "/geo/json.gp";
// The in-app update service's stand-in: the latest version of one app.
inline constexpr const char* kAppUpdates = "/play/app-updates";
// Cloud storage: POST the object's bytes to kStorageBuckets + bucket + "/o/" + the object name, each
// segment of the name percent-encoded.
inline constexpr const char* kStorageBuckets = "/storage/v0/b/";
// Analytics: POST one JSON batch of events.
inline constexpr const char* kAnalyticsBatch = "/analytics/v1/batch";

// The ad network stand-in: ad requests, impressions, clicks and completed rewarded views, below this prefix.
inline constexpr const char* kAdNetwork = "/adnet/v1";
// The maker's receivers of signed server-to-server callbacks.
inline constexpr const char* kAdRewardCallback = "/callbacks/adnet/reward";
inline constexpr const char* kOfferPostback = "/callbacks/offers/postback";
inline constexpr const char* kAdGatePostback = "/callbacks/adgate/postback";
// The AdGate wall stand-in's host path: the wall at kAdGateWall + "/{wall}/{user}?", its conversion query at
// kAdGateWall + "/apiv1/vc/{wall}/users/{user}/get_latest_conversions".
inline constexpr const char* kAdGateWall = "/adgate";

} // namespace Common::ServicePaths
