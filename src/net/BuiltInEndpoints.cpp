/*
 * Builds two endpoint ids together with their query parameter names, each once on first use, and
 * finds them again by id.
 */
#include "src/net/BuiltInEndpoints.h"

#include "common/EndpointIds.h"

namespace LocalizeURL {

const URLId& NewFlowPointsURLId() {
    static const URLId id(Common::EndpointIds::kZarleGainPoints.id, {"onesignal_id", "type", "points"});
    return id;
}

const URLId& DataZarleApiURLId() {
    static const URLId id(Common::EndpointIds::kVelmaroCallApi.id,
                          {"onesignal_id", "last_level", "zarle_points", "invite_code", "daily_reward_day"});
    return id;
}

URLId URLIdAsTheGameBuildsIt(const std::string& id) {
    // Matching is by id text alone; an id that matches neither gets a URLId made from the id
    // alone.
    if (id == NewFlowPointsURLId().id)
        return NewFlowPointsURLId();
    if (id == DataZarleApiURLId().id)
        return DataZarleApiURLId();
    return URLId(id);
}

} // namespace LocalizeURL
