// The paths of the local stand-ins of outside services that the game's SDK stand-ins call and the server
// routes, kept here so that the two cannot drift apart.
#pragma once

namespace Common::ServicePaths {

// Cloud storage: POST the object's bytes to kStorageBuckets + bucket + "/o/" + the object name, each
// segment of the name percent-encoded.
inline constexpr const char* kStorageBuckets = "/storage/v0/b/";
// Analytics: POST one JSON batch of events.
inline constexpr const char* kAnalyticsBatch = "/analytics/v1/batch";

} // namespace Common::ServicePaths
