// Paths on the local server that the game reaches outside the endpoint table: fixed store paths and the
// stand-ins of outside services. Client settings and server routes both take them from here, so the two
// cannot drift apart.
#pragma once

namespace Common::ServicePaths {

// The store server's country report, on ${storeHost}.
inline constexpr const char* kUpdateCountry = "/tovaro/update-country";
// The store server's product order, on ${storeHost}: a GET whose query carries the whole order.
inline constexpr const char* kProductsExchange = "/tovaro/products-exchange/post-data";
// The member-get-member programme's switch and start date, on ${storeHost}; the referral panel's status and
// the referral withdrawal sit beside it.
inline constexpr const char* kMemberGetMemberStatus = "/tovaro/member-get-member/status";
inline constexpr const char* kMemberGetMemberIndications = "/tovaro/member-get-member/show-indications";
inline constexpr const char* kMemberGetMemberPix = "/tovaro/member-get-member/indication-pix";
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
// Remote configuration: GET the values served to one device (?device=ID).
inline constexpr const char* kRemoteConfigFetch = "/remoteconfig/v1/fetch";
// Push service: register a device under its external user id, poll its messages, and say one was shown.
inline constexpr const char* kPushPlayers = "/push/v1/players";
inline constexpr const char* kPushMessages = "/push/v1/messages";
inline constexpr const char* kPushSeen = "/push/v1/messages/seen";
// The site host's rate-us survey; the local server serves the site host under kLocalSiteRoot, as
// data/BuildSettings.json's siteHost says.
inline constexpr const char* kRateUsSurvey = "/tovaro/rate-us";
inline constexpr const char* kLocalSiteRoot = "/site";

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
