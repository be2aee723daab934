/*
 * Builds each of the two endpoint descriptions once, on first call, and keeps it for later calls.
 * The lookup by id returns a copy of the matching one, or a URLId made from the id alone.
 */
#include "src/net/BuiltInEndpoints.h"

namespace LocalizeURL {

const URLId& NewFlowPointsURLId() {
    static const URLId id("ZarleGainPoints", {"onesignal_id", "type", "points"});
    return id;
}

const URLId& DataZarleApiURLId() {
    static const URLId id("VelmaroCallApi",
                          {"onesignal_id", "last_level", "zarle_points", "invite_code", "daily_reward_day"});
    return id;
}

URLId URLIdAsTheGameBuildsIt(const std::string& id) {
    if (id == NewFlowPointsURLId().id)
        return NewFlowPointsURLId();
    if (id == DataZarleApiURLId().id)
        return DataZarleApiURLId();
    return URLId(id);
}

} // namespace LocalizeURL
