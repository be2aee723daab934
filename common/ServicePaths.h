// Paths on the local server that the game reaches outside the endpoint table: fixed store paths and the
// stand-ins of outside services. Client settings and server routes both take them from here, so the two
// cannot drift apart.
#pragma once

namespace Common::ServicePaths {

// The store server's country report, on ${storeHost}.
inline constexpr const char* kUpdateCountry = "/tovaro/update-country";
// The store server's tournament paths, on ${storeHost}: the pre-subscription that places the device in a
// group, and the state of that group.
inline constexpr const char* kTournamentPreSubscription = "/tovaro/vornel-challenge/pre-subscription";
inline constexpr const char* kTournamentVerifyGroup = "/tovaro/vornel-challenge/verify-group";
// The IP geolocation JSON service's stand-in.
inline constexpr const char* kGeoLookup = "/geo/json.gp";
// The in-app update service's stand-in: the latest version of one app.
inline constexpr const char* kAppUpdates = "/play/app-updates";
// Cloud storage: POST the object's bytes to kStorageBuckets + bucket + "/o/" + the object name, each
// segment of the name percent-encoded.
inline constexpr const char* kStorageBuckets = "/storage/v0/b/";
// Analytics: POST one JSON batch of events.
inline constexpr const char* kAnalyticsBatch = "/analytics/v1/batch";

} // namespace Common::ServicePaths
